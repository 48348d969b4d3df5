#include "ui/components/cards/generic_item_card.h"

#include "ui/components/cards/app_card.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

GenericItemCard::GenericItemCard(const QString& title, QWidget* subtitle, const QList<QWidget*>& trailing,
                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_title(title), m_card(new AppCard) {
    setObjectName(QStringLiteral("genericItemCard"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::spacing);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::spacing / 2);
    auto* titleLabel = new QLabel(title, content);
    titleLabel->setObjectName(QStringLiteral("genericItemCardTitle"));
    titleLabel->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleMedium));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (subtitle)
        texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    for (QWidget* control : trailing) {
        if (control)
            row->addWidget(control, 0, Qt::AlignVCenter);
    }

    m_card->setChild(content);
    if (onTap) {
        m_card->setOnTap(std::move(onTap));
        m_card->setAccessibleName(title);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}
