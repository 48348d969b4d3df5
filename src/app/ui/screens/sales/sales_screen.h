#pragma once
// The root of the Sales section: the card that opens the sales of the selected workshop, made anew whenever the
// selected workshop changes.

#include "ui/screens/generic/fetch_screen.h"

class SalesScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesScreen)

public:
    explicit SalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    // The section's root: no leading action.
    ScreenConfig buildScreenConfig() const override;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
};
