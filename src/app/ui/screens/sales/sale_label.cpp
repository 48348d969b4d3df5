/*
 * Makes the labels of the sale screens: the theme's font for the style, optional bold, word wrap,
 * mouse and keyboard selection, and the colour set through the palette.
 */
#include "ui/screens/sales/sale_label.h"

QLabel* saleLabel(const QString& text, AppTextStyle style, QRgb colour, bool bold) {
    auto* label = new QLabel(text);
    QFont font = AppTheme::defaultTheme().font(style);
    if (bold)
        font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    // The colour goes into the WindowText role, the one a QLabel draws its text with.
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    return label;
}
