#pragma once
// Glyphs of the Lucide icon font drawn as pixmaps and icons. The font is loaded from the resources once, on first
// use; LucideGlyph names the code points the screens use.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

struct LucideGlyph {
    static constexpr char32_t calendar = 0xE063;
    static constexpr char32_t x = 0xE1B2;
    static constexpr char32_t shoppingCart = 0xE15C;
    static constexpr char32_t languages = 0xE0FE;
    static constexpr char32_t package = 0xE129;
    static constexpr char32_t users = 0xE1A4;
    static constexpr char32_t receiptText = 0xE5AC;
    static constexpr char32_t settings = 0xE154;
    static constexpr char32_t arrowLeft = 0xE048;
    static constexpr char32_t alertCircle = 0xE077;
    static constexpr char32_t refreshCw = 0xE145;
    static constexpr char32_t check = 0xE06C;
    static constexpr char32_t plus = 0xE13D;
    static constexpr char32_t search = 0xE151;
    static constexpr char32_t chevronDown = 0xE06D;
    static constexpr char32_t chevronLeft = 0xE06E;
    static constexpr char32_t chevronRight = 0xE06F;
    static constexpr char32_t store = 0xE3E4;
    static constexpr char32_t circlePlus = 0xE081;
    static constexpr char32_t logOut = 0xE10E;
    static constexpr char32_t monitorSmartphone = 0xE3A2;
    static constexpr char32_t banknote = 0xE052;
    static constexpr char32_t creditCard = 0xE0AA;
    static constexpr char32_t receipt = 0xE3D3;
    static constexpr char32_t landmark = 0xE23A;
    static constexpr char32_t user = 0xE19F;
    static constexpr char32_t userPen = 0xE5FC;
    static constexpr char32_t minus = 0xE11C;
    static constexpr char32_t trash = 0xE18D;
    static constexpr char32_t scanBarcode = 0xE535;
    static constexpr char32_t fileCheck = 0xE0C1;
    static constexpr char32_t clipboardList = 0xE086;
    static constexpr char32_t ban = 0xE051;
};

class LucideIcons final {
public:
    LucideIcons() = delete;

    // The family of the loaded font; empty when the font could not be loaded.
    static QString fontFamily();
    static QFont font(int pixelSize);
    static QString text(char32_t glyph);
    static QPixmap pixmap(char32_t glyph, const QColor& colour, int size, qreal devicePixelRatio = 1.0);
    static QIcon icon(char32_t glyph, const QColor& colour, int size);
};
