#pragma once
// The first screen of the Clients section: the actions to add clients and to view them, for the selected
// workshop; shown anew whenever the selection changes.

#include "ui/screens/generic/fetch_screen.h"

class ClientsScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientsScreen)

public:
    explicit ClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    // The section's first page: nothing to go back to.
    ScreenConfig buildScreenConfig() const override;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
};
