#include "ui/components/feedback/message_bar.h"

#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int outerMargin = 12;
constexpr int maxWidth = 640;
constexpr int radius = 4;

struct Look {
    QRgb background;
    QRgb text;
};

Look lookOf(AppMessageKind kind) {
    switch (kind) {
    case AppMessageKind::error:
        return {AppTheme::error, AppTheme::onPrimary};
    case AppMessageKind::success:
        return {AppTheme::successContainer, AppTheme::onSuccessContainer};
    case AppMessageKind::info:
        return {AppTheme::inverseSurface, AppTheme::onInverseSurface};
    }
    return {AppTheme::inverseSurface, AppTheme::onInverseSurface};
}

} // namespace

MessageBar::MessageBar(QWidget* root) : QWidget(root), m_text(new QLabel(this)), m_action(new QPushButton(this)) {
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground);
    m_text->setObjectName(QStringLiteral("messageBarText"));
    m_text->setWordWrap(true);
    m_text->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    m_action->setObjectName(QStringLiteral("messageBarAction"));
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setFont(AppTheme::defaultTheme().font(AppTextStyle::labelLarge));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::cardPadding, AppTheme::spacing + 4, AppTheme::spacing, AppTheme::spacing + 4);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_text, 1);
    row->addWidget(m_action);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MessageBar::showNext);
    connect(m_action, &QPushButton::clicked, this, &MessageBar::dismissCurrent);
    root->installEventFilter(this);
    hide();
}

void MessageBar::showMessage(const AppMessage& message) {
    m_pending.push_back(message);
    if (!m_current)
        showNext();
}

void MessageBar::dismissCurrent() {
    m_timer.stop();
    showNext();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_current)
        place();
    return QWidget::eventFilter(watched, event);
}

void MessageBar::showNext() {
    if (m_pending.empty()) {
        m_current.reset();
        hide();
        return;
    }
    m_current = m_pending.front();
    m_pending.pop_front();
    m_text->setText(m_current->text);
    m_action->setText(m_current->actionLabel.value_or(QString()));
    m_action->setVisible(m_current->actionLabel.has_value());
    applyLook(*m_current);
    place();
    show();
    raise();
    m_timer.start(m_current->duration);
}

void MessageBar::applyLook(const AppMessage& message) {
    const Look look = lookOf(message.kind);
    setStyleSheet(QStringLiteral("MessageBar { background: %1; border-radius: %2px; }"
                                 "QLabel { color: %3; }"
                                 "QPushButton { color: %4; background: transparent; border: none; padding: 6px 8px; }")
                      .arg(AppTheme::css(look.background), QString::number(radius), AppTheme::css(look.text),
                           AppTheme::css(AppTheme::surface)));
}

void MessageBar::place() {
    const QWidget* root = parentWidget();
    const int width = std::min(maxWidth, root->width() - 2 * outerMargin);
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setGeometry((root->width() - width) / 2, root->height() - outerMargin - height, width, height);
}
