#include "ui/screens/generic/section_placeholder_screen.h"

#include "ui/theme/app_theme.h"

#include <QLabel>

SectionPlaceholderScreen::SectionPlaceholderScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : FetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("sectionPlaceholderScreen"));
}

ScreenConfig SectionPlaceholderScreen::buildScreenConfig() const {
    return {args().title, AppBarLeadingAction::none};
}

QCoro::Task<> SectionPlaceholderScreen::fetchCallback() {
    co_return;
}

QWidget* SectionPlaceholderScreen::buildScreenContent() {
    auto* title = new QLabel(args().title);
    title->setObjectName(QStringLiteral("sectionPlaceholderTitle"));
    title->setFont(AppTheme::defaultTheme().font(AppTextStyle::headlineMedium));
    title->setAlignment(Qt::AlignCenter);
    return title;
}
