/*
 * A full-width, fixed-height button row painted by hand: a rounded surface, a hover overlay, a
 * focus border, a primary-coloured icon and an elided label. It takes focus by Tab only, and
 * Return or Enter click it as well as the base button's own keys.
 */
#include "ui/screens/settings/settings_entry_row.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kHeight = 52;
constexpr int kIconSize = 20;
constexpr int kInset = 16;
constexpr qreal kHoverOverlay = 0.06;
} // namespace

SettingsEntryRow::SettingsEntryRow(char32_t icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
}

void SettingsEntryRow::setLabel(const QString& label) {
    setText(label);
    setAccessibleName(label);
    update();
}

QSize SettingsEntryRow::sizeHint() const {
    // The width hint adds the left inset, the icon, the gap, the text and the right inset. For
    // example, a 100 px label gives 16*3+20+100 = 168.
    return {kInset * 3 + kIconSize + fontMetrics().horizontalAdvance(text()), kHeight};
}

void SettingsEntryRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape is inset by half a pixel so the border stroke is not clipped at the widget's
    // edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::buttonRadius, AppTheme::buttonRadius);
    painter.fillPath(shape, QColor::fromRgba(AppTheme::surface));
    // Hover or press lays a translucent, text-coloured layer over the surface.
    if (underMouse() || isDown())
        painter.fillPath(shape, AppTheme::withAlpha(AppTheme::text, kHoverOverlay));
    painter.setPen(QPen(hasFocus() ? QColor::fromRgba(AppTheme::primary) : QColor::fromRgba(AppTheme::border),
                        hasFocus() ? 2 : 1));
    painter.drawPath(shape);
    painter.drawPixmap(
        kInset, (height() - kIconSize) / 2,
        LucideIcons::pixmap(m_icon, QColor::fromRgba(AppTheme::primary), kIconSize, devicePixelRatioF()));
    const int left = kInset * 2 + kIconSize;
    // The text starts after the inset, icon and gap (52 px) and keeps an inset on the right. Its
    // width is clamped at 0 for very narrow rows.
    const QRect textBox(left, 0, std::max(0, width() - left - kInset), height());
    painter.setPen(QColor::fromRgba(AppTheme::text));
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void SettingsEntryRow::keyPressEvent(QKeyEvent* event) {
    // QAbstractButton does not click on Return or Enter by default, so both are handled here;
    // every other key goes to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
