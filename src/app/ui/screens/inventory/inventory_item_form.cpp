#include "ui/screens/inventory/inventory_item_form.h"

#include "l10n/app_localizations_resolver.h"
#include "models/forms/inventory_item_form_config.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/inventory/booking_rules.h"
#include "utils/helpers/app_notifier.h"
#include "utils/helpers/gs1_code.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("name");
const QString kUpc = QStringLiteral("upc");
const QString kBuy = QStringLiteral("price_buy");
const QString kSell = QStringLiteral("price_sell");
const QString kQuantity = QStringLiteral("quantity");

InventoryItemFormValues initialValues(const FormArgs<InventoryItem>& args) {
    if (args.item)
        return {args.item->priceBuy.toString(), args.item->name, QString::number(args.item->quantity),
                args.item->priceSell.toString(), args.item->upc};
    InventoryItemFormValues values;
    values.upc = args.prefilledId;
    if (args.prefilledQuantity)
        values.quantity = QString::number(*args.prefilledQuantity);
    return values;
}

TextControllers controllersFor(const InventoryItemFormValues& values) {
    TextControllers controllers;
    for (const auto& [key, value] :
         {std::pair{kName, values.name}, std::pair{kUpc, values.upc}, std::pair{kBuy, values.buyPrice},
          std::pair{kSell, values.sellPrice}, std::pair{kQuantity, values.quantity}})
        controllers.insert(key, std::make_shared<TextController>(value.value_or(QString())));
    return controllers;
}

} // namespace

InventoryItemForm::InventoryItemForm(std::shared_ptr<const Args> args, QString currencyCode, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_currencyCode(std::move(currencyCode)),
      m_controllers(controllersFor(initialValues(*m_args))),
      m_form(new GenericForm(InventoryItemFormConfig::createConfig(AppLocalizationsResolver::current(), m_currencyCode,
                                                                   initialValues(*m_args), false),
                             m_controllers)) {
    setObjectName(QStringLiteral("inventoryItemForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    m_form->setOnSubmit([this](const FormValues& values) { handleSubmit(values); });
    m_form->setOnFieldBlur([this](FormFieldConfig field, QString text, TextControllers controllers) {
        return handleFieldBlur(std::move(field), std::move(text), std::move(controllers));
    });
}

QCoro::Task<> InventoryItemForm::handleFieldBlur(FormFieldConfig field, QString text, TextControllers) {
    if (field.name == kUpc)
        co_await applyLookupStateForUpc(std::move(text));
}

QCoro::Task<> InventoryItemForm::applyLookupStateForUpc(QString code) {
    code = code.trimmed();
    if (code.isEmpty() || !m_args->id)
        co_return;
    const std::uint64_t serial = ++m_lookupSerial;
    if (Gs1Code::hasWrongCheckDigit(code)) {
        // Refused by the field's own check; what a lookup filled in for another code goes.
        forgetLookup();
        applyConfig();
        co_return;
    }
    const QPointer<InventoryItemForm> self(this);
    ItemLookup lookup = co_await InventoryService::instance().getItemByUPC(*m_args->id, code);
    if (!self)
        co_return;
    const QString workshopId = m_args->workshopId.value_or(QString());
    // Unknown here and not asked elsewhere is no proof that the item is new.
    if (lookup.outcome == ItemLookup::Outcome::notFound && !workshopId.isEmpty()) {
        lookup = co_await WorkshopService::instance().getItemByUPCInWorkshop(workshopId, code);
        if (!self)
            co_return;
    }
    if (serial != m_lookupSerial)
        co_return;
    switch (lookup.outcome) {
    case ItemLookup::Outcome::found:
        m_controllers.value(kName)->setText(lookup.item->name);
        m_controllers.value(kBuy)->setText(lookup.item->priceBuy.toString());
        m_controllers.value(kSell)->setText(lookup.item->priceSell.toString());
        m_locked = true;
        m_filledFor = code;
        break;
    case ItemLookup::Outcome::notFound:
        forgetLookup();
        break;
    case ItemLookup::Outcome::failed:
        // The item may well exist: the form stays as it is, unless it shows the item of another code.
        AppNotifier::showError(AppLocalizationsResolver::current().codeLookupFailed(code));
        if (m_filledFor != code)
            forgetLookup();
        break;
    }
    applyConfig();
}

void InventoryItemForm::handleSubmit(const FormValues& values) {
    deliver(m_args, values);
}

QCoro::Task<> InventoryItemForm::deliver(std::shared_ptr<const Args> args, FormValues values) {
    const QString inventoryId = args->id.value_or(QString());
    const InventoryItem entered = BookingRules::enteredItem(values, inventoryId);
    ItemLookup stored = ItemLookup::notFound();
    if (BookingRules::formNeedsLookup(args->item))
        stored = co_await InventoryService::instance().getItemByUPC(inventoryId, entered.upc);
    // The entry goes as typed; booking it looks the code up again before anything is created.
    if (stored.isFailed())
        AppNotifier::showError(AppLocalizationsResolver::current().codeLookupFailed(entered.upc));
    if (args->onSaved)
        args->onSaved(BookingRules::formResult(entered, args->item, stored.item));
}

void InventoryItemForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (!m_args->item)
        return;
    // Editing: an entry of a stored item shows its name and prices locked from the start.
    QString code = m_controllers.value(kUpc)->text();
    if (code.trimmed().isEmpty())
        code = m_args->item->upc;
    if (!code.trimmed().isEmpty())
        applyLookupStateForUpc(code);
}

void InventoryItemForm::forgetLookup() {
    m_locked = false;
    // What a lookup filled in belongs to its code; what the person typed stays.
    if (!m_filledFor.isEmpty())
        for (const QString& key : {kName, kBuy, kSell})
            m_controllers.value(key)->clear();
    m_filledFor.clear();
}

void InventoryItemForm::applyConfig() {
    m_form->setConfig(InventoryItemFormConfig::createConfig(AppLocalizationsResolver::current(), m_currencyCode,
                                                            initialValues(*m_args), m_locked));
}
