#include "ui/components/controls/app_badge.h"

#include "ui/theme/app_theme.h"

#include <utility>

namespace {

std::pair<QRgb, QRgb> coloursOf(AppBadgeVariant variant) {
    switch (variant) {
    case AppBadgeVariant::neutral:
        return {AppTheme::badgeNeutralBackground, AppTheme::badgeNeutralText};
    case AppBadgeVariant::success:
        return {AppTheme::badgeSuccessBackground, AppTheme::badgeSuccessText};
    case AppBadgeVariant::warning:
        return {AppTheme::badgeWarningBackground, AppTheme::badgeWarningText};
    case AppBadgeVariant::error:
        return {AppTheme::badgeErrorBackground, AppTheme::badgeErrorText};
    case AppBadgeVariant::info:
        return {AppTheme::badgeInfoBackground, AppTheme::badgeInfoText};
    }
    return {AppTheme::badgeNeutralBackground, AppTheme::badgeNeutralText};
}

} // namespace

AppBadge::AppBadge(const QString& text, AppBadgeVariant variant, QWidget* parent)
    : QLabel(text, parent), m_variant(variant) {
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::bodySmall);
    font.setWeight(QFont::Medium);
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVariant(variant);
}

void AppBadge::setVariant(AppBadgeVariant variant) {
    m_variant = variant;
    const auto [background, foreground] = coloursOf(variant);
    setStyleSheet(
        QStringLiteral("AppBadge { background: %1; color: %2; border-radius: %3px; padding: 2px 8px; }")
            .arg(AppTheme::css(background), AppTheme::css(foreground), QString::number(AppTheme::badgeRadius)));
}
