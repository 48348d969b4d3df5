#pragma once
// The workshop's tax details form: its legal identity (legal name, NIF), registered address (street, postal code,
// town, province), optional contact (phone, e-mail) and the simplified invoice limit. The checks are the backend's:
// the same bounds, the NIF's control character and a Spanish postal code, each with its own message.

#include "models/dto/seller.h"
#include "models/dto/workshop.h"
#include "models/forms/form_config.h"
#include "models/forms/form_values.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class AppLocalizations;

class SellerFormConfig final {
public:
    SellerFormConfig() = delete;

    static inline const QString limitKey = QStringLiteral("simplified_invoice_limit");
    static constexpr std::int64_t generalLimit = 400;
    static constexpr std::int64_t retailLimit = 3000;

    // The whole form for a workshop, filled with what it holds.
    static FormConfig createConfig(const AppLocalizations& texts, const std::optional<Workshop>& workshop);
    // The identity's sections with `seller`'s values. With `requiredWhen`, the six required fields are required
    // only while it answers true (when a workshop is made, the identity may be left for later).
    static QList<FormSection> sellerSections(const AppLocalizations& texts, const std::optional<Seller>& seller,
                                             const std::function<bool()>& requiredWhen = {});
    static FormSection limitSection(const AppLocalizations& texts, std::optional<std::int64_t> limit);

    static Seller toSeller(const FormValues& values);
    // Whether any field of the identity holds more than blanks.
    static bool anyGiven(const FormValues& values);
    static std::int64_t limitOf(const FormValues& values);
    // The field's label for one of the backend's keys ("legal_name"); the key itself when it is not one.
    static QString fieldLabel(const AppLocalizations& texts, const QString& key);
    // The message for text typed in a field, none when the backend would take it; blanks are not checked here.
    static std::optional<QString> textFault(const AppLocalizations& texts, const QString& key, const QString& text);
};
