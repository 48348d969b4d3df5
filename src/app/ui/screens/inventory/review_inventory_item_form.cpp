#include "ui/screens/inventory/review_inventory_item_form.h"

#include "l10n/app_localizations_resolver.h"
#include "models/forms/review_item_form_config.h"
#include "services/api/inventory_service.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/inventory/booking_rules.h"
#include "ui/screens/inventory/counting_rules.h"
#include "utils/helpers/app_notifier.h"

#include <QVBoxLayout>

namespace {

FormConfig configFor(const FormArgs<InventoryItem>& args) {
    const QString upc = args.item ? args.item->upc : args.prefilledId.value_or(QString());
    const std::int64_t quantity = args.item ? args.item->quantity : args.prefilledQuantity.value_or(1);
    const bool readOnly = args.item && !args.item->id.isEmpty();
    return ReviewItemFormConfig::createConfig(AppLocalizationsResolver::current(), quantity, upc, readOnly);
}

} // namespace

ReviewInventoryItemForm::ReviewInventoryItemForm(std::shared_ptr<const Args> args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_form(new GenericForm(configFor(*m_args))) {
    setObjectName(QStringLiteral("reviewInventoryItemForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    m_form->setOnSubmit([this](const FormValues& values) { handleSubmit(values); });
}

void ReviewInventoryItemForm::handleSubmit(const FormValues& values) {
    if (m_args->id)
        deliver(m_args, values);
}

QCoro::Task<> ReviewInventoryItemForm::deliver(std::shared_ptr<const Args> args, FormValues values) {
    const InventoryItem entered = BookingRules::enteredItem(values, *args->id);
    ItemLookup stored = ItemLookup::notFound();
    if (CountingRules::formNeedsLookup(args->item))
        stored = co_await InventoryService::instance().getItemByUPC(*args->id, entered.upc);
    // Counted under its code all the same: the comparison matches codes against the stored items.
    if (stored.isFailed())
        AppNotifier::showError(AppLocalizationsResolver::current().codeLookupFailed(entered.upc));
    if (args->onSaved)
        args->onSaved(CountingRules::formResult(entered, args->item, stored.item));
}
