#include "ui/components/feedback/action_notice.h"

#include "ui/components/controls/app_button.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ActionNotice::ActionNotice(QWidget* parent)
    : QWidget(parent), m_message(new QLabel), m_action(new AppButton(QString(), AppButtonVariant::outline)) {
    setObjectName(QStringLiteral("actionNotice"));
    m_message->setObjectName(QStringLiteral("actionNoticeMessage"));
    m_message->setWordWrap(true);
    m_message->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::text));
    m_message->setPalette(palette);
    m_action->setObjectName(QStringLiteral("actionNoticeButton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding,
                               AppTheme::cardPadding);
    column->setSpacing(AppTheme::spacing * 2);
    column->addWidget(m_message);
    column->addWidget(m_action, 0, Qt::AlignLeft);
    hide();
}

void ActionNotice::showNotice(const QString& message, const QString& actionLabel, std::function<void()> onAction) {
    m_message->setText(message);
    m_action->setText(actionLabel);
    m_action->setAccessibleName(actionLabel);
    m_action->setOnPressed(std::move(onAction));
    setAccessibleName(message);
    show();
}

void ActionNotice::clear() {
    m_message->clear();
    m_action->setOnPressed({});
    hide();
}

QString ActionNotice::message() const {
    return m_message->text();
}

void ActionNotice::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(AppTheme::badgeWarningText), 1));
    painter.setBrush(QColor::fromRgba(AppTheme::badgeWarningBackground));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::cardRadius, AppTheme::cardRadius);
}
