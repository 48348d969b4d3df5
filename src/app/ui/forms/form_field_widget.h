#pragma once
// One input control of a generic form: it runs its field's check on demand, shows the message under itself, and
// says when the keyboard focus has left it.

#include <QWidget>

#include <functional>
#include <optional>

// Given the field's value (none for a selector with nothing chosen); gives the message when the check fails.
using FormFieldCheck = std::function<std::optional<QString>(const std::optional<QString>&)>;

class FormFieldWidget : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormFieldWidget)

public:
    using QWidget::QWidget;

    // Runs the check and shows its message; true when the field passes.
    virtual bool validate() = 0;
    virtual void clearError() = 0;
    // The message of the last check, none when it passed or was cleared.
    virtual std::optional<QString> errorText() const = 0;
    // The widget that takes the keyboard focus for this field.
    virtual QWidget* focusTarget() const = 0;

signals:
    // The keyboard focus has left the field (not merely its window).
    void focusLost();
};
