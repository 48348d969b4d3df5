#include "models/forms/form_data_extractor.h"

#include "models/forms/number_checks.h"

FormValues FormDataExtractor::extractFormData(const QList<FormFieldConfig>& fields,
                                              const TextControllers& controllers) {
    FormValues values;
    for (const FormFieldConfig& field : fields) {
        const std::shared_ptr<TextController> controller = controllers.value(field.name);
        const QString text = controller ? controller->text() : QString();
        switch (field.type) {
        case FormFieldType::int_:
            values.insert(field.name, QVariant::fromValue(parseInt(text)));
            break;
        case FormFieldType::double_:
            values.insert(field.name, QVariant::fromValue(parseDouble(text)));
            break;
        default:
            values.insert(field.name, text);
            break;
        }
    }
    return values;
}

qint64 FormDataExtractor::parseInt(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

double FormDataExtractor::parseDouble(const QString& text) {
    return NumberChecks::decimal(text).value_or(0.0);
}
