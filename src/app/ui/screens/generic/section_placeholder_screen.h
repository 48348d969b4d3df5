#pragma once
// The first screen of a section whose own screens are not in the application yet: the section's title, centred.

#include "ui/screens/generic/fetch_screen.h"

class SectionPlaceholderScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionPlaceholderScreen)

public:
    explicit SectionPlaceholderScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    // A section's first screen: nothing to go back to.
    ScreenConfig buildScreenConfig() const override;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
};
