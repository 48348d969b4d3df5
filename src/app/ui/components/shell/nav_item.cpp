/*
 * Paints one navigation entry as a button whose look follows m_selection, which runs from 0 to 1
 * and is driven by a QVariantAnimation whenever setSelected changes the selection. The background
 * and the indicator bar are blended from transparent to their theme colours by that value. The
 * icon, font and text colour switch at once on m_selected. setLabel and setShowLabel choose
 * between a centred icon with the label as tooltip and an icon followed by the elided label.
 */
#include "ui/components/shell/nav_item.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int kLabelInset = 24;
constexpr int kLabelGap = 12;

// Interpolates each channel linearly, including alpha: at t = 0.5, a colour with alpha 0 and the
// same colour opaque give that colour at half alpha.
QColor blend(QColor from, QColor to, qreal t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

QColor transparentOf(QRgb colour) {
    return AppTheme::withAlpha(colour, 0);
}

} // namespace

NavItem::NavItem(char32_t icon, char32_t selectedIcon, NavItemIndicatorPlacement placement, int height, int iconSize,
                 QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_selectedIcon(selectedIcon), m_placement(placement), m_height(height),
      m_iconSize(iconSize) {
    setObjectName(QStringLiteral("navItem"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
    m_animation.setDuration(AppTheme::navColourAnimationMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toReal();
        update();
    });
}

void NavItem::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation.stop();
    // Starting from the current value lets a change in mid-animation turn back smoothly instead of
    // jumping to 0 or 1.
    m_animation.setStartValue(m_selection);
    m_animation.setEndValue(selected ? 1.0 : 0.0);
    if (isVisible()) {
        m_animation.start();
    } else {
        // A hidden item takes its end value at once, so it is already right when shown.
        m_selection = selected ? 1.0 : 0.0;
        update();
    }
}

void NavItem::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    // The tooltip carries the label only while the label is not drawn.
    setToolTip(m_showLabel ? QString() : label);
    update();
}

void NavItem::setShowLabel(bool show) {
    m_showLabel = show;
    setToolTip(show ? QString() : m_label);
    updateGeometry();
    update();
}

QSize NavItem::sizeHint() const {
    // Icon width plus the label inset on both sides, so a 24 icon asks for 72 wide; the label text
    // is not counted and the height is the fixed one.
    return {m_iconSize + 2 * kLabelInset, m_height};
}

void NavItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, blend(transparentOf(AppTheme::navigationSelectedBackground),
                                QColor::fromRgba(AppTheme::navigationSelectedBackground), m_selection));
    if (!m_selected && (underMouse() || hasFocus()))
        painter.fillRect(box, QColor::fromRgba(AppTheme::navigationHoverOverlay));

    const QColor indicator = blend(transparentOf(AppTheme::primary), QColor::fromRgba(AppTheme::primary), m_selection);
    const int thickness = AppTheme::navIndicatorThickness;
    if (m_placement == NavItemIndicatorPlacement::left)
        painter.fillRect(QRect(0, 0, thickness, box.height()), indicator);
    else
        painter.fillRect(QRect(0, 0, box.width(), thickness), indicator);

    const QPixmap icon =
        LucideIcons::pixmap(m_selected ? m_selectedIcon : m_icon, contentColour(), m_iconSize, devicePixelRatioF());
    const int iconTop = (box.height() - m_iconSize) / 2;
    if (!m_showLabel) {
        painter.drawPixmap((box.width() - m_iconSize) / 2, iconTop, icon);
        return;
    }
    painter.drawPixmap(kLabelInset, iconTop, icon);
    const int textLeft = kLabelInset + m_iconSize + kLabelGap;
    // With a 24 icon the text starts at 24 + 24 + 12 = 60 and ends one spacing short of the right
    // edge, never narrower than zero.
    const QRect textBox(textLeft, 0, std::max(0, box.width() - textLeft - AppTheme::spacing), box.height());
    QFont font = AppTheme::defaultTheme().font(m_selected ? AppTextStyle::labelLarge : AppTextStyle::bodyLarge);
    painter.setFont(font);
    painter.setPen(contentColour());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(m_label, Qt::ElideRight, textBox.width()));
}

void NavItem::keyPressEvent(QKeyEvent* event) {
    // Return and Enter also click; other keys, Space among them, go to the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QColor NavItem::contentColour() const {
    return QColor::fromRgba(m_selected ? AppTheme::navigationSelected : AppTheme::navigationUnselected);
}
