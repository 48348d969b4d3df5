#include "ui/components/controls/app_button.h"

#include "ui/components/feedback/circular_progress_indicator.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int spinnerSize = 18;
constexpr int spinnerStroke = 2;
constexpr qreal hoverOverlay = 0.08;
constexpr qreal pressedOverlay = 0.12;
constexpr qreal disabledContent = 0.38;
constexpr qreal disabledBorder = 0.12;
} // namespace

AppButton::AppButton(const QString& label, AppButtonVariant variant, QWidget* parent)
    : QAbstractButton(parent), m_variant(variant),
      m_spinner(new CircularProgressIndicator(spinnerSize, spinnerStroke, Qt::white, this)) {
    setText(label);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::labelLarge));
    setCursor(Qt::PointingHandCursor);
    // Keyboard focus only, so the focus ring means the keyboard is on it.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFullWidth(false);
    connect(this, &QAbstractButton::clicked, this, &AppButton::press);
    refresh();
}

void AppButton::setOnPressed(std::function<void()> onPressed) {
    m_onPressed = std::move(onPressed);
    refresh();
}

void AppButton::setVariant(AppButtonVariant variant) {
    m_variant = variant;
    refresh();
}

void AppButton::setIconGlyph(std::optional<char32_t> glyph) {
    m_glyph = glyph;
    updateGeometry();
    update();
}

void AppButton::setLoading(bool loading) {
    m_loading = loading;
    refresh();
}

void AppButton::setFullWidth(bool fullWidth) {
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize AppButton::sizeHint() const {
    return {contentWidth() + 2 * AppTheme::buttonPadding, AppTheme::buttonHeight};
}

QSize AppButton::minimumSizeHint() const {
    return {spinnerSize + 2 * AppTheme::buttonPadding, AppTheme::buttonHeight};
}

void AppButton::press() {
    // The callback may close the screen that owns this button; keep our own copy while it runs.
    const std::function<void()> onPressed = m_onPressed;
    if (onPressed && !m_loading)
        onPressed();
}

void AppButton::refresh() {
    setEnabled(m_onPressed && !m_loading);
    m_spinner->setVisible(m_loading);
    m_spinner->setColour(contentColour());
    update();
}

void AppButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, AppTheme::buttonRadius, AppTheme::buttonRadius);
    painter.fillPath(shape, backgroundColour());
    if (isEnabled() && (isDown() || underMouse())) {
        QColor overlay = contentColour();
        overlay.setAlphaF(static_cast<float>(isDown() ? pressedOverlay : hoverOverlay));
        painter.fillPath(shape, overlay);
    }
    const QColor outline = hasFocus() ? QColor::fromRgba(AppTheme::primary) : borderColour();
    if (outline.alpha() > 0) {
        painter.setPen(QPen(outline, hasFocus() ? 2 : 1));
        painter.drawPath(shape);
    }
    if (m_loading)
        return;

    const int width = std::min(contentWidth(), this->width() - 2 * AppTheme::buttonPadding);
    const int left = (this->width() - width) / 2;
    int x = left;
    if (m_glyph) {
        const int top = (height() - AppTheme::buttonIconSize) / 2;
        painter.drawPixmap(
            x, top, LucideIcons::pixmap(*m_glyph, contentColour(), AppTheme::buttonIconSize, devicePixelRatioF()));
        x += AppTheme::buttonIconSize + AppTheme::buttonIconGap;
    }
    painter.setPen(contentColour());
    painter.setFont(font());
    const QRect textBox(x, 0, left + width - x, height());
    // Elide only when the label really does not fit: elidedText rounds and would cut a label of exact width.
    const bool fits = fontMetrics().horizontalAdvance(text()) <= textBox.width();
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fits ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void AppButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    m_spinner->move((width() - spinnerSize) / 2, (height() - spinnerSize) / 2);
}

void AppButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_spinner->setColour(contentColour());
}

QColor AppButton::contentColour() const {
    if (!isEnabled())
        return AppTheme::withAlpha(AppTheme::text, disabledContent);
    switch (m_variant) {
    case AppButtonVariant::primary:
        return QColor::fromRgba(AppTheme::onPrimary);
    case AppButtonVariant::secondary:
        return QColor::fromRgba(AppTheme::primary);
    case AppButtonVariant::outline:
        return QColor::fromRgba(AppTheme::text);
    case AppButtonVariant::ghost:
        return QColor::fromRgba(AppTheme::secondaryText);
    }
    return QColor::fromRgba(AppTheme::text);
}

QColor AppButton::backgroundColour() const {
    switch (m_variant) {
    case AppButtonVariant::primary:
        return isEnabled() ? QColor::fromRgba(AppTheme::primary) : AppTheme::withAlpha(AppTheme::text, disabledBorder);
    case AppButtonVariant::secondary:
        return AppTheme::withAlpha(AppTheme::surface, 0.08);
    case AppButtonVariant::outline:
    case AppButtonVariant::ghost:
        return Qt::transparent;
    }
    return Qt::transparent;
}

QColor AppButton::borderColour() const {
    switch (m_variant) {
    case AppButtonVariant::secondary:
        return isEnabled() ? QColor::fromRgba(AppTheme::primary) : AppTheme::withAlpha(AppTheme::text, disabledBorder);
    case AppButtonVariant::outline:
        return isEnabled() ? QColor::fromRgba(AppTheme::border) : AppTheme::withAlpha(AppTheme::text, disabledBorder);
    case AppButtonVariant::primary:
    case AppButtonVariant::ghost:
        return Qt::transparent;
    }
    return Qt::transparent;
}

int AppButton::contentWidth() const {
    const int label = fontMetrics().horizontalAdvance(text());
    return m_glyph ? AppTheme::buttonIconSize + AppTheme::buttonIconGap + label : label;
}
