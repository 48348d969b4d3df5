#pragma once
// A data-entry form built from a FormConfig: one control per field in a scrolling area, the submit button below,
// the next-field chain on Enter, the checks on submit, and the typed values handed to the owner. A handler keeps
// the form open by throwing; when it returns, the form closes its page and clears itself.

#include "models/forms/form_config.h"
#include "models/forms/form_values.h"
#include "models/forms/text_controller.h"
#include "ui/forms/form_field_manager.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcorotask.h>

class AppButton;
class FormFieldWidget;
class QVBoxLayout;

class GenericForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GenericForm)

public:
    using SubmitHandler = std::function<void(const FormValues&)>;
    using AsyncSubmitHandler = std::function<QCoro::Task<>(FormValues)>;
    // Called, not awaited, when a field loses the keyboard focus: the field, its text and every controller.
    using BlurHandler = std::function<QCoro::Task<>(FormFieldConfig, QString, TextControllers)>;
    // Closes the page that holds the form.
    using PageCloser = std::function<void(GenericForm*)>;

    // `controllers` are the owner's, by field name; the form adds the missing ones.
    explicit GenericForm(FormConfig config, TextControllers controllers = {}, QWidget* parent = nullptr);
    ~GenericForm() override;

    void setOnSubmit(SubmitHandler onSubmit);
    // Used instead of the synchronous handler when given.
    void setOnSubmitAsync(AsyncSubmitHandler onSubmitAsync);
    void setOnFieldBlur(BlurHandler onFieldBlur);
    // Replaces the way the form closes its page after a successful submit (by default it pops the page off its
    // section's stack).
    void setPageCloser(PageCloser closer);

    // Rebuilds the controls for a changed description (choices that arrived later); texts stay.
    void setConfig(FormConfig config);
    const FormConfig& config() const { return m_config; }
    const TextControllers& controllers() const { return m_manager.controllers(); }
    FormFieldWidget* fieldWidget(const QString& name) const { return m_widgets.value(name); }
    bool isSubmitting() const { return m_isSubmitting; }

    // What the submit button does: checks every field, then hands the values over.
    QCoro::Task<> submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFields();
    void dropFields();
    void handleFieldSubmission(const FormFieldConfig& field);
    void fieldLostFocus(const FormFieldConfig& field);
    bool validateAll();
    void succeed();
    void fail(const QString& errorText);
    void refreshButton();

    FormConfig m_config;
    QList<FormFieldConfig> m_fields;
    FormFieldManager m_manager;
    QHash<QString, FormFieldWidget*> m_widgets;
    SubmitHandler m_onSubmit;
    AsyncSubmitHandler m_onSubmitAsync;
    BlurHandler m_onFieldBlur;
    PageCloser m_closePage;
    bool m_isSubmitting = false;
    bool m_focusRequested = false;
    QWidget* m_content;
    QPointer<QWidget> m_sections;
    QVBoxLayout* m_contentLayout;
    AppButton* m_submit;
};
