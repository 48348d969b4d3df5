#include "ui/screens/clients/client_form.h"

#include "l10n/app_localizations_resolver.h"
#include "models/forms/client_form_config.h"
#include "models/forms/client_form_result.h"
#include "models/forms/temporary_client_ids.h"
#include "services/api/client_service.h"
#include "ui/forms/generic_form.h"
#include "utils/helpers/payment_method_names.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kPostalCode = QStringLiteral("postal_code");
const QString kCity = QStringLiteral("city");
const QString kState = QStringLiteral("state");

// Sets the field's text to `found`, trimmed, when that says something new.
void fillFrom(const TextControllers& controllers, const QString& key, const QString& found) {
    const QString text = found.trimmed();
    const std::shared_ptr<TextController> controller = controllers.value(key);
    if (controller && !text.isEmpty() && controller->text() != text)
        controller->setText(text);
}

} // namespace

ClientForm::ClientForm(std::shared_ptr<const FormArgs<Client>> args, QWidget* parent)
    : QWidget(parent), m_args(args ? std::move(args) : std::make_shared<const FormArgs<Client>>()) {
    setObjectName(QStringLiteral("clientForm"));
    const FormConfig config = buildConfig();
    for (const FormFieldConfig& field : config.allFields())
        m_controllers.insert(field.name, std::make_shared<TextController>(field.initialValue.value_or(QString())));
    m_form = new GenericForm(config, m_controllers, this);
    m_form->setOnSubmit([this](const FormValues& values) { handleSubmit(values); });
    m_form->setOnFieldBlur([this](FormFieldConfig field, QString text, TextControllers controllers) {
        return handleFieldBlur(std::move(field), std::move(text), std::move(controllers));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    loadDropdownOptions();
}

bool ClientForm::isReadOnly() const {
    return m_args->item && !m_args->item->id.isEmpty();
}

QCoro::Task<> ClientForm::loadDropdownOptions() {
    const std::optional<QString> workshop = workshopId();
    if (!workshop)
        co_return;
    const QPointer<ClientForm> self(this);
    const QList<ClientCatalogOption> payments = co_await ClientService::instance().getPaymentMethodOptions(*workshop);
    if (!self)
        co_return;
    const QList<ClientCatalogOption> states = co_await ClientService::instance().getStateOptions(*workshop);
    if (!self)
        co_return;
    m_paymentMethodOptions.clear();
    for (const ClientCatalogOption& option : payments)
        m_paymentMethodOptions.append(
            {option.value, localizeSellingPaymentMethod(option.value.isEmpty() ? option.label : option.value)});
    m_stateOptions.clear();
    for (const ClientCatalogOption& option : states)
        m_stateOptions.append({option.value, option.label});
    m_form->setConfig(buildConfig());
}

QCoro::Task<> ClientForm::handleFieldBlur(FormFieldConfig field, QString text, TextControllers controllers) {
    if (field.name != kPostalCode)
        co_return;
    const QString code = text.trimmed();
    const std::optional<QString> workshop = workshopId();
    if (code.isEmpty() || !workshop)
        co_return;
    const QPointer<ClientForm> self(this);
    const std::optional<ClientZipLookupResult> found =
        co_await ClientService::instance().lookupPostalCode(code, *workshop);
    if (!found || !self)
        co_return;
    // The controllers redraw the fields they feed; the region is not asked for.
    fillFrom(controllers, kCity, found->city);
    fillFrom(controllers, kState, found->state);
}

void ClientForm::handleSubmit(const FormValues& values) {
    const QString id =
        m_args->item && !m_args->item->id.isEmpty() ? m_args->item->id : TemporaryClientIds::shared().next();
    const Client client = ClientFormResult::toClient(values, id, m_args->id.value_or(QString()));
    if (m_args->onSaved)
        m_args->onSaved(client);
}

std::optional<QString> ClientForm::workshopId() const {
    if (!m_args->id || m_args->id->trimmed().isEmpty())
        return std::nullopt;
    return m_args->id;
}

FormConfig ClientForm::buildConfig() const {
    return ClientFormConfig::createConfig(AppLocalizationsResolver::current(), m_args->item, isReadOnly(),
                                          m_paymentMethodOptions, m_stateOptions);
}
