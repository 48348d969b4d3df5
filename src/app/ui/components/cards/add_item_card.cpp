#include "ui/components/cards/add_item_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/app_card.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr char32_t plusGlyph = 0xE13D;
constexpr int plusSize = 32;
} // namespace

AddItemCard::AddItemCard(std::function<void()> onAdd, QWidget* parent) : QWidget(parent), m_card(new AppCard) {
    setObjectName(QStringLiteral("addItemCard"));
    auto* plus = new QLabel;
    plus->setPixmap(LucideIcons::pixmap(plusGlyph, QColor::fromRgba(AppTheme::primary), plusSize, devicePixelRatioF()));
    plus->setAlignment(Qt::AlignCenter);
    m_card->setChild(plus);
    m_card->setObjectName(QStringLiteral("addItemCardButton"));
    m_card->setOnTap(std::move(onAdd));
    m_card->setAccessibleName(AppLocalizationsResolver::current().addItemCard());
    m_card->setToolTip(m_card->accessibleName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}
