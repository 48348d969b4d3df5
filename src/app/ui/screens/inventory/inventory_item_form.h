#pragma once
// The item form of the booking screen. Leaving the UPC field looks the code up (this inventory, then the
// workshop): a found item fills in its name and prices and locks them; a code found nowhere unlocks them and
// empties what a lookup had filled in; a lookup that fails is said so and proves nothing either way. Submitting
// hands the entry to the batch once the typed UPC has been looked up, which may be after this form has closed.

#include "models/forms/form_field_config.h"
#include "models/forms/form_values.h"
#include "models/forms/text_controller.h"
#include "navigation/base_args.h"

#include <QWidget>

#include <qcorotask.h>

#include <cstdint>
#include <memory>

class GenericForm;

class InventoryItemForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryItemForm)

public:
    using Args = FormArgs<InventoryItem>;

    InventoryItemForm(std::shared_ptr<const Args> args, QString currencyCode, QWidget* parent = nullptr);

    GenericForm* form() const { return m_form; }
    bool isLocked() const { return m_locked; }
    bool isFilledByLookup() const { return !m_filledFor.isEmpty(); }

    // The form's blur handler: only the UPC field leads to a lookup.
    QCoro::Task<> handleFieldBlur(FormFieldConfig field, QString text, TextControllers controllers);
    QCoro::Task<> applyLookupStateForUpc(QString code);
    // The form's submit: closes the form at once; the entry follows when its lookup is done.
    void handleSubmit(const FormValues& values);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Unlocks name and prices and empties what a lookup filled in.
    void forgetLookup();
    void applyConfig();
    static QCoro::Task<> deliver(std::shared_ptr<const Args> args, FormValues values);

    std::shared_ptr<const Args> m_args;
    QString m_currencyCode;
    TextControllers m_controllers;
    GenericForm* m_form;
    bool m_locked = false;
    // The code whose item filled in name and prices; empty when none did.
    QString m_filledFor;
    bool m_shown = false;
    // Only the latest lookup may change the form: an earlier one can come back later.
    std::uint64_t m_lookupSerial = 0;
};
