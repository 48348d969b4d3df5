#include "ui/screens/inventory/item_form_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/screens/inventory/inventory_item_form.h"
#include "ui/theme/app_theme.h"

#include <QLabel>

ItemFormScreen::ItemFormScreen(std::shared_ptr<const FormArgs<InventoryItem>> args, QWidget* parent)
    : FetchScreen(args, parent), m_formArgs(std::move(args)) {
    setObjectName(QStringLiteral("itemFormScreen"));
}

QCoro::Task<> ItemFormScreen::fetchCallback() {
    co_return;
}

QWidget* ItemFormScreen::buildScreenContent() {
    const std::optional<QString> currency = StateRegistry::instance().get<AccountConfigState>().selectedCurrency();
    if (!currency) {
        const AppLocalizations& texts = AppLocalizationsResolver::current();
        auto* label = new QLabel(texts.noEntityFound(texts.inventoryWorkshopEntity()));
        label->setObjectName(QStringLiteral("itemFormNoWorkshop"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
        return label;
    }
    m_form = new InventoryItemForm(m_formArgs, *currency);
    return m_form;
}

void ItemFormScreen::refreshScreenContent() {
    // The form keeps what was typed across the load's last state change.
    if (!content())
        FetchScreen::refreshScreenContent();
}
