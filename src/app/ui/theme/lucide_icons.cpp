#include "ui/theme/lucide_icons.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

namespace {

QString loadFamily() {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/lucide.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

} // namespace

QString LucideIcons::fontFamily() {
    static const QString family = loadFamily();
    return family;
}

QFont LucideIcons::font(int pixelSize) {
    QFont font(fontFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString LucideIcons::text(char32_t glyph) {
    return QString::fromUcs4(&glyph, 1);
}

QPixmap LucideIcons::pixmap(char32_t glyph, const QColor& colour, int size, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(size));
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text(glyph));
    return pixmap;
}

QIcon LucideIcons::icon(char32_t glyph, const QColor& colour, int size) {
    return QIcon(pixmap(glyph, colour, size, qGuiApp->devicePixelRatio()));
}
