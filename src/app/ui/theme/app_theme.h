#pragma once
// The look of the whole application: its colours, sizes and text styles, and the palette, style sheet and fonts
// built from them. Widgets take every colour, size and font from here.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

enum class AppTextStyle {
    headlineLarge,
    headlineMedium,
    titleLarge,
    titleMedium,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
};

class QLabel;

class AppTheme final {
public:
    static constexpr QRgb primary = 0xFFC0392B;
    static constexpr QRgb onPrimary = 0xFFFFFFFF;
    static constexpr QRgb secondary = 0xFFFDECEA;
    static constexpr QRgb onSecondary = 0xFFC0392B;
    // Tonal containers of the two accents, for compact chips that must not compete with buttons.
    static constexpr QRgb primaryContainer = 0xFFFFDAD5;
    static constexpr QRgb onPrimaryContainer = 0xFF410001;
    static constexpr QRgb secondaryContainer = 0xFFF5DDDA;
    static constexpr QRgb onSecondaryContainer = 0xFF2C1512;
    static constexpr QRgb error = 0xFFEF4444;
    // Success must not look like the error's red family: green, with dark text that reads at a glance.
    static constexpr QRgb successContainer = 0xFFDCFCE7;
    static constexpr QRgb onSuccessContainer = 0xFF14532D;
    static constexpr QRgb errorContainer = 0xFFFEE2E2;
    static constexpr QRgb text = 0xFF1A1A1A;
    static constexpr QRgb secondaryText = 0xFF888888;
    static constexpr QRgb background = 0xFFF7F7F8;
    static constexpr QRgb surface = 0xFFFFFFFF;
    static constexpr QRgb border = 0xFFEBEBEB;
    // The default look of transient messages: dark, with light text.
    static constexpr QRgb inverseSurface = 0xFF2F2F31;
    static constexpr QRgb onInverseSurface = 0xFFF4F4F5;

    static constexpr QRgb navigationBackground = 0xFF1C1C1E;
    static constexpr QRgb navigationSelected = 0xFFFFFFFF;
    static constexpr QRgb navigationUnselected = 0xFF888888;
    static constexpr QRgb navigationSelectedBackground = 0x1FC0392B;
    static constexpr QRgb navigationHoverOverlay = 0x0AFFFFFF;
    static constexpr QRgb workshopPillBackground = 0xFF2A2A2C;
    static constexpr QRgb workshopPillDot = 0xFF22C55E;
    static constexpr int sideNavCompactWidth = 84;
    static constexpr int sideNavExpandedWidth = 236;
    static constexpr int shellContentMaxWidth = 1280;
    static constexpr int navItemHeight = 52;
    static constexpr int bottomNavHeight = 64;
    static constexpr int navIconSize = 22;
    static constexpr int navIndicatorThickness = 4;
    static constexpr int navColourAnimationMs = 200;
    static constexpr int sideNavLogoExpanded = 38;
    static constexpr int sideNavLogoCompact = 34;
    static constexpr int sideNavHeaderCompactHeight = 64;
    static constexpr int avatarSize = 34;

    static constexpr QRgb badgeNeutralBackground = 0xFFF5F5F5;
    static constexpr QRgb badgeNeutralText = 0xFF888888;
    static constexpr QRgb badgeSuccessBackground = 0xFFDCFCE7;
    static constexpr QRgb badgeSuccessText = 0xFF22C55E;
    static constexpr QRgb badgeWarningBackground = 0xFFFFEDD5;
    static constexpr QRgb badgeWarningText = 0xFFF97316;
    static constexpr QRgb badgeErrorBackground = 0xFFFEE2E2;
    static constexpr QRgb badgeErrorText = 0xFFEF4444;
    static constexpr QRgb badgeInfoBackground = 0xFFE0E7FF;
    static constexpr QRgb badgeInfoText = 0xFF3B82F6;

    // The four kinds of sale document: hues far apart and dark texts of different lightness, so that they stay
    // apart without colour vision too (each also has its own icon and word).
    static constexpr QRgb documentInvoiceBackground = 0xFFDCFCE7;
    static constexpr QRgb documentInvoiceText = 0xFF166534;
    static constexpr QRgb documentSimplifiedBackground = 0xFFDBEAFE;
    static constexpr QRgb documentSimplifiedText = 0xFF1E40AF;
    static constexpr QRgb documentDeliveryNoteBackground = 0xFFFEF3C7;
    static constexpr QRgb documentDeliveryNoteText = 0xFF92400E;
    static constexpr QRgb documentCancelledBackground = 0xFFE5E7EB;
    static constexpr QRgb documentCancelledText = 0xFF374151;
    static constexpr int documentIconSize = 14;

    static constexpr int titleBarHeight = 56;
    static constexpr int buttonHeight = 44;
    static constexpr int buttonRadius = 8;
    static constexpr int buttonIconSize = 18;
    static constexpr int buttonIconGap = 8;
    static constexpr int buttonPadding = 16;
    static constexpr int inputRadius = 8;
    static constexpr int inputPadding = 16;
    static constexpr int cardRadius = 12;
    static constexpr int cardPadding = 16;
    static constexpr int badgeRadius = 6;
    static constexpr int spacing = 8;
    static constexpr int dividerHeight = 1;

    static const AppTheme& defaultTheme();

    QFont font(AppTextStyle style) const;
    QColor textColor(AppTextStyle style) const;
    QPalette palette() const;
    QString styleSheet() const;
    // Palette, style sheet and base font for every widget of the application; loads the icon font too.
    void apply(QApplication& application) const;

    // "#rrggbb", or "rgba(r, g, b, a)" when the colour is not opaque; for style sheets.
    static QString css(const QColor& colour);
    // The same for a theme colour, its alpha kept.
    static QString css(QRgb colour);
    // "color: …;", the text colour of a label's own style sheet.
    static QString colourStyle(QRgb colour);
    // The framed box of a text or select field named `boxName`: surface, border, radius, and the border colour
    // when its "focused" or "invalid" property is true; the background colour when disabled.
    static QString inputBoxStyle(const QString& boxName);
    // A word-wrapped label centred in its space, in the font and colour of `style`.
    static QLabel* centredLabel(const QString& text, AppTextStyle style);
    static QColor withAlpha(QRgb colour, qreal alpha);
};
