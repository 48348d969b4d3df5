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
