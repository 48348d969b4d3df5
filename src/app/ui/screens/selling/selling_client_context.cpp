#include "ui/screens/selling/selling_client_context.h"

#include "navigation/shell_layout.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/theme/lucide_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 22;
constexpr int kActionIconSize = 16;
constexpr qreal kSubtitleOpacity = 0.85;

QLabel* glyph(char32_t code, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(
        LucideIcons::pixmap(code, QColor::fromRgba(AppTheme::onPrimary), kIconSize, parent->devicePixelRatioF()));
    return icon;
}

// The wide banner's action: white outline, icon and bold label on the primary colour.
class BannerAction final : public QAbstractButton {
public:
    explicit BannerAction(const QString& label, QWidget* parent = nullptr) : QAbstractButton(parent) {
        setText(label);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        QFont bold = AppTheme::defaultTheme().font(AppTextStyle::labelLarge);
        bold.setWeight(QFont::Bold);
        setFont(bold);
    }

    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + kActionIconSize + 3 * AppTheme::buttonPadding / 2 + 8,
                AppTheme::buttonHeight - 8};
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = QColor::fromRgba(AppTheme::onPrimary);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (isDown() || underMouse())
            painter.setBrush(AppTheme::withAlpha(AppTheme::onPrimary, 0.12));
        painter.setPen(QPen(ink, hasFocus() ? 2 : 1));
        painter.drawRoundedRect(box, AppTheme::buttonRadius, AppTheme::buttonRadius);
        const int x = AppTheme::buttonPadding * 3 / 4;
        painter.drawPixmap(x, (height() - kActionIconSize) / 2,
                           LucideIcons::pixmap(LucideGlyph::userPen, ink, kActionIconSize, devicePixelRatioF()));
        painter.setFont(font());
        painter.drawText(QRect(x + kActionIconSize + 8, 0, width() - x - kActionIconSize - 8, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// Transparent over the narrow banner: the one control there, with a focus ring.
class BannerTap final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(QColor::fromRgba(AppTheme::onPrimary), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

SellingClientContext::SellingClientContext(const QString& title, const QString& subtitle, const QString& actionLabel,
                                           std::function<void()> onAction, QWidget* parent)
    : QWidget(parent), m_onAction(std::move(onAction)) {
    setObjectName(QStringLiteral("sellingClientContext"));
    setAccessibleName(title + QStringLiteral(", ") + subtitle);
    setAccessibleDescription(actionLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(glyph(LucideGlyph::user, this));

    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    auto* name = (new SellingLabel(title, AppTextStyle::titleMedium, QStringLiteral("clientContextTitle")))
                     ->bold(QFont::DemiBold)
                     ->coloured(QColor::fromRgba(AppTheme::onPrimary))
                     ->elided();
    auto* method = (new SellingLabel(subtitle, AppTextStyle::bodySmall, QStringLiteral("clientContextSubtitle")))
                       ->coloured(AppTheme::withAlpha(AppTheme::onPrimary, kSubtitleOpacity))
                       ->elided();
    lines->addWidget(name);
    lines->addWidget(method);
    row->addLayout(lines, 1);

    m_button = new BannerAction(actionLabel, this);
    m_button->setObjectName(QStringLiteral("changeClientButton"));
    m_button->setAccessibleName(actionLabel);
    connect(m_button, &QAbstractButton::clicked, this, [this] { act(); });
    row->addWidget(m_button);
    m_arrow = glyph(LucideGlyph::chevronRight, this);
    row->addWidget(m_arrow);

    m_tap = new BannerTap(this);
    m_tap->setObjectName(QStringLiteral("clientContextTap"));
    m_tap->setAccessibleName(actionLabel);
    m_tap->setAccessibleDescription(title + QStringLiteral(", ") + subtitle);
    m_tap->setCursor(Qt::PointingHandCursor);
    connect(m_tap, &QAbstractButton::clicked, this, [this] { act(); });
    fitWidth();
}

void SellingClientContext::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AppTheme::primary));
}

void SellingClientContext::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

bool SellingClientContext::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        fitWidth();
    return QWidget::event(event);
}

void SellingClientContext::fitWidth() {
    const bool wide = ShellLayout::usesShellChrome(this);
    m_wide = wide;
    const bool swapped = m_button->isHidden() == wide;
    m_button->setVisible(wide);
    m_arrow->setVisible(!wide);
    // Swapped while the banner is being shown, the row is not laid out again by itself.
    if (swapped)
        layout()->invalidate();
    // Narrow, the whole banner is the one control.
    m_tap->setVisible(!wide);
    m_tap->setGeometry(rect());
    m_tap->raise();
}

void SellingClientContext::act() {
    // A copy: the action may close the screen this banner lives in.
    const std::function<void()> onAction = m_onAction;
    if (onAction)
        onAction();
}
