/*
 * Paints a selector entry itself: a rounded background coloured by the checked state, a hover
 * shade only for rows that take focus, a thicker primary outline when focused, the elided label
 * and, when checked, the check pixmap at the right end.
 */
#include "ui/components/selectors/item_selector_row.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr char32_t checkGlyph = 0xE06C;
constexpr int checkSize = 20;
constexpr int rowHeight = 52;
constexpr qreal hoverOverlay = 0.04;
} // namespace

ItemSelectorRow::ItemSelectorRow(const QString& label, bool selected, bool interactive, QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    // nextCheckState does nothing, so a click never flips this; the row keeps the selection it was
    // built with.
    setChecked(selected);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    // Hover events keep underMouse current and repaint the row on enter and leave.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ItemSelectorRow::sizeHint() const {
    // Wide enough for the whole label, the padding on both sides and the check with its gap; the
    // height is fixed.
    return {fontMetrics().horizontalAdvance(text()) + 2 * AppTheme::cardPadding + checkSize + AppTheme::spacing,
            rowHeight};
}

void ItemSelectorRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::buttonRadius, AppTheme::buttonRadius);
    painter.fillPath(shape, QColor::fromRgba(isChecked() ? AppTheme::secondary : AppTheme::surface));
    if (focusPolicy() != Qt::NoFocus && (underMouse() || isDown()))
        painter.fillPath(shape, AppTheme::withAlpha(AppTheme::text, hoverOverlay));
    painter.setPen(QPen(QColor::fromRgba(hasFocus() ? AppTheme::primary : AppTheme::border), hasFocus() ? 2 : 1));
    painter.drawPath(shape);

    const int checkLeft = width() - AppTheme::cardPadding - checkSize;
    painter.setPen(QColor::fromRgba(AppTheme::text));
    const QRect textBox(AppTheme::cardPadding, 0, checkLeft - AppTheme::spacing - AppTheme::cardPadding, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    if (isChecked()) {
        painter.drawPixmap(
            checkLeft, (height() - checkSize) / 2,
            LucideIcons::pixmap(checkGlyph, QColor::fromRgba(AppTheme::primary), checkSize, devicePixelRatioF()));
    }
}
