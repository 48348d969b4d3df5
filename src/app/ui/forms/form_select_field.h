#pragma once
// A generic form's selector: shows the label of the chosen choice and opens FormSelectorDialog. Its value follows
// the field's shared TextController whenever that holds one of the choices, so an owner can set it by writing the
// text (a postal-code lookup filling in the state).

#include "models/forms/form_field_config.h"
#include "models/forms/text_controller.h"
#include "ui/forms/form_field_widget.h"

#include <memory>

#include <qcorotask.h>

class QFrame;
class QLabel;

class FormSelectField final : public FormFieldWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormSelectField)

public:
    FormSelectField(const FormFieldConfig& field, std::shared_ptr<TextController> controller, FormFieldCheck check,
                    QWidget* parent = nullptr);

    // The chosen value: the controller's trimmed text when it is a choice, else the value chosen last.
    std::optional<QString> currentValue() const;
    // The chosen choice's label, else the value itself, else "-".
    QString shownText() const;
    // Opens the dialog and applies its answer; completes when it has closed.
    QCoro::Task<> openSelector();

    bool validate() override;
    void clearError() override;
    std::optional<QString> errorText() const override;
    QWidget* focusTarget() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::optional<QString> choiceMatching(const QString& text) const;
    void followController();
    void refresh();

    FormFieldConfig m_config;
    QList<FormChoice> m_choices;
    std::shared_ptr<TextController> m_controller;
    FormFieldCheck m_check;
    std::optional<QString> m_value;
    std::optional<QString> m_error;
    QLabel* m_title;
    QFrame* m_box;
    QLabel* m_text;
    QLabel* m_errorLabel;
};
