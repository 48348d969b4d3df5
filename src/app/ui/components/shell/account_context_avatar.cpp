/*
 * Paints a filled circle in the primary colour over the whole widget and centres the stored
 * initials on it in the on-primary colour; setting new initials schedules a repaint.
 */
#include "ui/components/shell/account_context_avatar.h"

#include "ui/theme/app_theme.h"

#include <QPainter>

AccountContextAvatar::AccountContextAvatar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountContextAvatar"));
    // Width and height are equal, so the ellipse drawn over rect() in paintEvent is a circle.
    setFixedSize(AppTheme::avatarSize, AppTheme::avatarSize);
}

void AccountContextAvatar::setInitials(const QString& initials) {
    m_initials = initials;
    update();
}

void AccountContextAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(AppTheme::primary));
    painter.drawEllipse(rect());
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::bodySmall);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(AppTheme::onPrimary));
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}
