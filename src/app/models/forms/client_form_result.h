#pragma once
// What the client form hands over: the Client made from the checked values of its fields.

#include "models/dto/client.h"
#include "models/forms/form_values.h"

#include <QString>
#include <QVariant>

#include <optional>

class ClientFormResult final {
public:
    ClientFormResult() = delete;

    // The name as typed, the tax id trimmed, every other field through optionalString; no country code.
    static Client toClient(const FormValues& values, const QString& id, const QString& workshopId);

    // None for an absent value or an empty string; a value that is no string as its text; any other string as is.
    static std::optional<QString> optionalString(const QVariant& value);
};
