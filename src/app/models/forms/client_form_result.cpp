#include "models/forms/client_form_result.h"

Client ClientFormResult::toClient(const FormValues& values, const QString& id, const QString& workshopId) {
    const auto optional = [&values](const char* key) { return optionalString(values.value(QLatin1String(key))); };
    Client client;
    client.id = id;
    client.name = values.text(QStringLiteral("name"));
    client.workshopId = workshopId;
    client.tin = values.text(QStringLiteral("tin")).trimmed();
    client.email = optional("email");
    client.phone = optional("phone");
    client.paymentMethod = optional("payment_method");
    client.bin = optional("bin");
    client.streetLine1 = optional("street_line1");
    client.streetLine2 = optional("street_line2");
    client.city = optional("city");
    client.state = optional("state");
    client.postalCode = optional("postal_code");
    return client;
}

std::optional<QString> ClientFormResult::optionalString(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    if (value.typeId() == QMetaType::QString && text.isEmpty())
        return std::nullopt;
    return text;
}
