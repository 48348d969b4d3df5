#include "ui/components/controls/filter_chip.h"

#include "ui/theme/app_theme.h"

#include <QFontMetrics>

namespace {

constexpr int kRadius = 16;
constexpr int kPadding = 14;

QString chipStyle() {
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                          " padding: 0 %7px; }"
                          "QPushButton:checked { background: %5; color: %6; border-color: %6; font-weight: bold; }"
                          "QPushButton:focus { border-color: %6; }")
        .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::text), AppTheme::css(AppTheme::border),
             QString::number(kRadius), AppTheme::css(AppTheme::secondary), AppTheme::css(AppTheme::onSecondary),
             QString::number(kPadding));
}

} // namespace

FilterChip::FilterChip(const QString& label, QWidget* parent) : QPushButton(label, parent) {
    setCheckable(true);
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(chipStyle());
    QFont bold = font();
    bold.setBold(true);
    // The style's padding and border on either side.
    setMinimumWidth(QFontMetrics(bold).horizontalAdvance(label) + 2 * (kPadding + 1));
    setAccessibleName(label);
}
