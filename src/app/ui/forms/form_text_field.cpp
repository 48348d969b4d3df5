/*
 * Wraps an AppTextField for one field of a generic form and ties it both ways to the field's
 * shared TextController. Typing writes to the controller, and text written to the controller
 * elsewhere shows up in the input. The field's config sets the hint, affixes, masking, keyboard
 * and enabled state, and an event filter reports real focus loss as `focusLost`.
 */
#include "ui/forms/form_text_field.h"

#include "ui/components/controls/app_text_field.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Maps each form keyboard kind to the control's own kind; the return after the switch covers
// values outside the enum.
AppKeyboardKind keyboardOf(FormKeyboardType type) {
    switch (type) {
    case FormKeyboardType::text:
        return AppKeyboardKind::text;
    case FormKeyboardType::number:
        return AppKeyboardKind::number;
    case FormKeyboardType::decimal:
        return AppKeyboardKind::decimal;
    case FormKeyboardType::emailAddress:
        return AppKeyboardKind::email;
    case FormKeyboardType::phone:
        return AppKeyboardKind::phone;
    }
    return AppKeyboardKind::text;
}

} // namespace

FormTextField::FormTextField(const FormFieldConfig& field, std::shared_ptr<TextController> controller,
                             FormFieldCheck check, std::function<void()> onNext, QWidget* parent)
    : FormFieldWidget(parent), m_controller(std::move(controller)), m_field(new AppTextField(field.label, this)) {
    setObjectName(field.name);
    m_field->setRequired(field.required);
    m_field->setHint(field.hintText());
    m_field->setPrefixText(field.prefixText());
    m_field->setSuffixText(field.suffixText());
    m_field->setHideText(field.type == FormFieldType::password);
    // Select fields always show as read-only text here.
    m_field->setReadOnly(field.readOnly() || field.type == FormFieldType::select);
    if (field.keyboardType)
        m_field->setKeyboardKind(keyboardOf(*field.keyboardType));
    if (check)
        m_field->setCheck([check](const QString& text) { return check(text); });
    if (onNext)
        m_field->setOnSubmitted([onNext](const QString&) { onNext(); });
    setEnabled(field.enabled());
    setFocusProxy(m_field->input());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);

    // Seeded before the connections exist, so filling in the initial text does not echo back to
    // the controller.
    m_field->setText(m_controller->text());
    connect(m_field->input(), &QLineEdit::textChanged, m_controller.get(),
            [controller = m_controller.get()](const QString& text) { controller->setText(text); });
    // The equality check stops the loop input → controller → input from rewriting the field with
    // the text it already holds.
    connect(m_controller.get(), &TextController::textChanged, this, [this](const QString& text) {
        if (m_field->text() != text)
            m_field->setText(text);
    });
    m_field->input()->installEventFilter(this);
}

bool FormTextField::validate() {
    return m_field->validate();
}

void FormTextField::clearError() {
    m_field->clearError();
}

std::optional<QString> FormTextField::errorText() const {
    return m_field->errorText();
}

QWidget* FormTextField::focusTarget() const {
    return m_field->input();
}

bool FormTextField::eventFilter(QObject* watched, QEvent* event) {
    // Focus that leaves because another window became active is not a blur, so switching windows
    // does not start the owner's lookup.
    if (watched == m_field->input() && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        emit focusLost();
    return FormFieldWidget::eventFilter(watched, event);
}
