#include "models/forms/item_code_validator.h"

#include "l10n/app_localizations.h"
#include "utils/helpers/gs1_code.h"

FormFieldConfig::Validator ItemCodeValidator::create(const AppLocalizations& texts, const QString& missing) {
    // The message with its place for the code, so that the check holds no reference to the text set.
    const QString wrongCheckDigit = texts.codeCheckDigitWrong(QStringLiteral("%1"));
    return [missing, wrongCheckDigit](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return missing;
        const QString code = text.trimmed();
        if (Gs1Code::hasWrongCheckDigit(code))
            return wrongCheckDigit.arg(code);
        return std::nullopt;
    };
}
