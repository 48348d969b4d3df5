/*
 * Derives the application's look from AppTheme's colour constants and a table of text styles: a
 * font and colour per style, a QPalette, a style sheet for standard inputs, and helpers that
 * format colours as CSS. apply installs the palette, the bodyLarge font as default and the style
 * sheet on the QApplication, loads the icon font and installs the accessible controls. Fonts start
 * from QApplication::font(), so after apply every style keeps that default font's family and
 * changes only its size and weight.
 */
#include "ui/theme/app_theme.h"

#include "ui/components/controls/accessible_controls.h"
#include "ui/theme/lucide_icons.h"

#include <QApplication>
#include <QLabel>

namespace {

// One row per text style: size in logical pixels, weight and default colour.
struct TextStyleValues {
    qreal pixelSize;
    QFont::Weight weight;
    QRgb colour;
};

// A value not handled by the switch falls through to bodyLarge's values: 14 pixels, normal weight,
// text colour.
TextStyleValues valuesOf(AppTextStyle style) {
    switch (style) {
    case AppTextStyle::headlineLarge:
        return {30, QFont::Normal, AppTheme::text};
    case AppTextStyle::headlineMedium:
        return {24, QFont::Normal, AppTheme::text};
    case AppTextStyle::titleLarge:
        return {20, QFont::Normal, AppTheme::text};
    case AppTextStyle::titleMedium:
        return {16, QFont::Medium, AppTheme::text};
    case AppTextStyle::bodyLarge:
        return {14, QFont::Normal, AppTheme::text};
    case AppTextStyle::bodyMedium:
        return {13.5, QFont::Normal, AppTheme::text};
    case AppTextStyle::bodySmall:
        return {12, QFont::Normal, AppTheme::secondaryText};
    case AppTextStyle::labelLarge:
        return {14, QFont::Medium, AppTheme::text};
    }
    return {14, QFont::Normal, AppTheme::text};
}

// Sizes are logical pixels; QFont only takes fractional sizes in points (72 per 96 pixels).
constexpr qreal pointsPerPixel = 0.75;

} // namespace

const AppTheme& AppTheme::defaultTheme() {
    // Built once on first call and shared by every caller.
    static const AppTheme theme;
    return theme;
}

// The family comes from the application font; size and weight come from the style, e.g.
// headlineMedium's 24 pixels becomes 18 points.
QFont AppTheme::font(AppTextStyle style) const {
    const TextStyleValues values = valuesOf(style);
    QFont font = QApplication::font();
    font.setPointSizeF(values.pixelSize * pointsPerPixel);
    font.setWeight(values.weight);
    return font;
}

// Only the colour column is used; bodySmall is the one style that gives the secondary text colour.
QColor AppTheme::textColor(AppTextStyle style) const {
    return QColor::fromRgba(valuesOf(style).colour);
}

QPalette AppTheme::palette() const {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgba(background));
    palette.setColor(QPalette::WindowText, QColor::fromRgba(text));
    palette.setColor(QPalette::Base, QColor::fromRgba(surface));
    palette.setColor(QPalette::AlternateBase, QColor::fromRgba(background));
    palette.setColor(QPalette::Text, QColor::fromRgba(text));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(secondaryText));
    palette.setColor(QPalette::Button, QColor::fromRgba(surface));
    palette.setColor(QPalette::ButtonText, QColor::fromRgba(text));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(primary));
    palette.setColor(QPalette::HighlightedText, QColor::fromRgba(onPrimary));
    palette.setColor(QPalette::Link, QColor::fromRgba(primary));
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgba(inverseSurface));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgba(onInverseSurface));
    palette.setColor(QPalette::Mid, QColor::fromRgba(border));
    // Disabled text is the text colour at alpha 0.38, applied only in the Disabled group to the
    // three text roles.
    const QColor disabledText = withAlpha(text, 0.38);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

QString AppTheme::styleSheet() const {
    // Only what the palette cannot say: borders, radii and paddings of the standard inputs.
    return QStringLiteral(
               "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox {"
               " background: %1; border: 1px solid %2; border-radius: %3px; padding: 8px %4px; color: %5; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QSpinBox:focus,"
               " QDoubleSpinBox:focus { border-color: %6; }"
               "QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { color: %7; background: %8; }"
               // The box's own border is enough: the style's frame around the arrow showed as a dark edge. The
               // chevron is drawn in the secondary text colour.
               "QComboBox::drop-down { border: none; width: 32px; }"
               "QComboBox::down-arrow { image: url(:/static/chevron-down.svg); width: 16px; height: 16px; }")
        .arg(css(surface), css(border), QString::number(inputRadius), QString::number(inputPadding), css(text),
             css(primary), css(withAlpha(text, 0.38)), css(background));
}

void AppTheme::apply(QApplication& application) const {
    application.setPalette(palette());
    application.setFont(font(AppTextStyle::bodyLarge));
    application.setStyleSheet(styleSheet());
    LucideIcons::fontFamily();
    // Screen readers and the keyboard reach our own controls as they reach Qt's.
    AccessibleControls::install(application);
}

// An opaque colour becomes #rrggbb. Any other becomes rgba() with integer channels and its alpha
// on the 0 to 255 scale.
QString AppTheme::css(const QColor& colour) {
    if (colour.alpha() == 255)
        return colour.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QString AppTheme::css(QRgb colour) {
    return css(QColor::fromRgba(colour));
}

QString AppTheme::colourStyle(QRgb colour) {
    return QStringLiteral("color: %1;").arg(css(colour));
}

// boxName fills every %1, so the rules reach only the QFrame with that object name. Its focused
// and invalid dynamic properties, set to "true", switch the border colour.
QString AppTheme::inputBoxStyle(const QString& boxName) {
    return QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }"
                          "QFrame#%1[focused=\"true\"] { border-color: %5; }"
                          "QFrame#%1[invalid=\"true\"] { border-color: %6; }"
                          "QFrame#%1:disabled { background: %7; }")
        .arg(boxName, css(surface), css(border), QString::number(inputRadius), css(primary), css(error),
             css(background));
}

// The style's font and colour are both applied; the colour goes through the palette's WindowText.
QLabel* AppTheme::centredLabel(const QString& text, AppTextStyle style) {
    auto* label = new QLabel(text);
    label->setFont(defaultTheme().font(style));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, defaultTheme().textColor(style));
    label->setPalette(palette);
    return label;
}

// alpha is a fraction from 0 to 1, replacing any alpha the colour carried.
QColor AppTheme::withAlpha(QRgb colour, qreal alpha) {
    QColor result = QColor::fromRgba(colour);
    result.setAlphaF(static_cast<float>(alpha));
    return result;
}
