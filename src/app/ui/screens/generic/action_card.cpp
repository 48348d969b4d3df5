#include "ui/screens/generic/action_card.h"

#include "ui/components/cards/app_card.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kIconSize = 48;
} // namespace

ActionCard::ActionCard(AppAction action, QWidget* parent) : QWidget(parent), m_action(std::move(action)) {
    setObjectName(QStringLiteral("actionCard"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(AppTheme::spacing * 2);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(
        LucideIcons::pixmap(m_action.icon, QColor::fromRgba(AppTheme::primary), kIconSize, devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* label = new QLabel(m_action.label);
    label->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleMedium));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(1);

    auto* card = new AppCard(body);
    card->setObjectName(QStringLiteral("actionCardSurface"));
    card->setOnTap([this] {
        // The action may replace this screen; keep our own copy while it runs.
        const std::function<void()> onTap = m_action.onTap;
        if (onTap)
            onTap();
    });
    card->setAccessibleName(m_action.label);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setFocusProxy(card);
}

void ActionCard::setSide(int side) {
    setFixedSize(side, side);
}
