/*
 * Builds a scrolling form from a FormConfig, with one control per field created by
 * CustomFormFieldBuilder and bound to a TextController from FormFieldManager. The manager also
 * owns the focus targets used for Enter-to-next and for the first focus. On submit, every field is
 * checked first. FormDataExtractor then turns the controllers into values for the sync or async
 * handler. A handler that throws shows a notification and keeps the form. A handler that returns
 * closes the page through m_closePage and clears the form. setConfig rebuilds the controls but
 * keeps the controllers, and so the texts.
 */
#include "ui/forms/generic_form.h"

#include "models/dto/error_text.h"
#include "models/forms/form_data_extractor.h"
#include "navigation/section_navigator.h"
#include "ui/components/controls/app_button.h"
#include "ui/forms/custom_form_field_builder.h"
#include "ui/forms/form_field_widget.h"
#include "ui/theme/app_theme.h"
#include "utils/helpers/app_notifier.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int titleGap = 12;
constexpr int fieldGap = 16;

// Pops the page that holds the form, when that page is the top of its section's stack.
void popEnclosingPage(GenericForm* form) {
    // Does nothing when the form is not inside a section navigator, or when its page is not the
    // one on top.
    SectionNavigator* navigator = SectionNavigator::of(form);
    if (navigator && navigator->isTopPage(SectionNavigator::enclosingPage(form)))
        navigator->maybePop();
}

} // namespace

// m_fields is taken from m_config, and the manager from m_fields, so these members must stay
// declared in this order.
GenericForm::GenericForm(FormConfig config, TextControllers controllers, QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_fields(m_config.allFields()),
      m_manager(m_fields, std::move(controllers)), m_closePage(popEnclosingPage), m_content(new QWidget),
      m_contentLayout(new QVBoxLayout(m_content)), m_submit(new AppButton(m_config.submitLabel)) {
    setObjectName(QStringLiteral("genericForm"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("genericFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content->installEventFilter(this);
    m_contentLayout->setContentsMargins(m_config.padding);
    m_contentLayout->setSpacing(0);
    scroll->setWidget(m_content);

    m_submit->setObjectName(QStringLiteral("genericFormSubmit"));
    m_submit->setFullWidth(true);
    m_submit->setOnPressed([this] { submit(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(m_config.padding.left(), 0, m_config.padding.right(), m_config.padding.bottom());
    buttonRow->addWidget(m_submit);
    layout->addLayout(buttonRow);

    buildFields();
    refreshButton();
}

GenericForm::~GenericForm() {
    // The controls outlive the form's members; their focus loss while they go is not a blur.
    dropFields();
}

void GenericForm::setOnSubmit(SubmitHandler onSubmit) {
    m_onSubmit = std::move(onSubmit);
}

void GenericForm::setOnSubmitAsync(AsyncSubmitHandler onSubmitAsync) {
    m_onSubmitAsync = std::move(onSubmitAsync);
}

void GenericForm::setOnFieldBlur(BlurHandler onFieldBlur) {
    m_onFieldBlur = std::move(onFieldBlur);
}

void GenericForm::setPageCloser(PageCloser closer) {
    m_closePage = std::move(closer);
}

void GenericForm::setConfig(FormConfig config) {
    // When several fields contain the focus widget, the last one found wins; its name is used to
    // restore the focus after the rebuild.
    QWidget* focused = QApplication::focusWidget();
    QString focusedField;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (focused && (focused == it.value() || it.value()->isAncestorOf(focused)))
            focusedField = it.key();
    }
    m_config = std::move(config);
    m_fields = m_config.allFields();
    // Only adds controllers for new field names; existing ones keep their text across the rebuild.
    m_manager.addControllers(m_fields);
    m_submit->setText(m_config.submitLabel);
    m_submit->setAccessibleName(m_config.submitLabel);
    buildFields();
    // The focus is restored only when the manager has a target for that name.
    if (QWidget* target = m_manager.focusTarget(focusedField))
        target->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> GenericForm::submit() {
    if (!validateAll())
        co_return;
    // Values are read from the controllers, not from the widgets, so text written by a blur lookup
    // is included.
    const FormValues values = FormDataExtractor::extractFormData(m_fields, m_manager.controllers());
    // With no handler at all this path still succeeds: the page closes and the form clears.
    if (!m_onSubmitAsync) {
        try {
            if (m_onSubmit)
                m_onSubmit(values);
        } catch (const std::exception& error) {
            fail(ErrorText::describe(error));
            co_return;
        }
        succeed();
        co_return;
    }
    // Only the async path is guarded, so a second press or Enter while a request is running does
    // nothing.
    if (m_isSubmitting)
        co_return;
    QPointer<GenericForm> self(this);
    m_isSubmitting = true;
    refreshButton();
    // A copy: the handler may be replaced while it runs.
    const AsyncSubmitHandler onSubmitAsync = m_onSubmitAsync;
    std::optional<QString> failure;
    try {
        co_await onSubmitAsync(values);
    } catch (const std::exception& error) {
        failure = ErrorText::describe(error);
    }
    // The page may have closed and deleted the form while the handler ran; no member may be
    // touched then.
    if (!self)
        co_return;
    if (failure) {
        m_isSubmitting = false;
        refreshButton();
        fail(*failure);
        co_return;
    }
    // The flag stays set: the page is leaving.
    succeed();
}

bool GenericForm::eventFilter(QObject* watched, QEvent* event) {
    // A press on the form's background (not on a control) puts the keyboard away.
    if (watched == m_content && event->type() == QEvent::MouseButtonPress) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && isAncestorOf(focused))
            focused->clearFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void GenericForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_focusRequested)
        return;
    // Set once for the form's life, so hiding and showing the page again does not move the focus
    // back to the first field.
    m_focusRequested = true;
    // After the frame, so that the page's own set-up does not take the focus back.
    QTimer::singleShot(0, this, [this] { m_manager.requestInitialFocus(m_fields); });
}

void GenericForm::dropFields() {
    // Disconnecting focusLost keeps controls that are dying or pending deletion from calling back
    // into the form.
    for (FormFieldWidget* widget : std::as_const(m_widgets))
        disconnect(widget, nullptr, this, nullptr);
    m_widgets.clear();
    // Deleted later: an owner may change the form from inside one of its fields' own signals.
    if (m_sections) {
        m_sections->hide();
        m_sections->deleteLater();
    }
}

void GenericForm::buildFields() {
    dropFields();
    m_sections = new QWidget(m_content);
    auto* column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const AppTheme& theme = AppTheme::defaultTheme();
    for (const FormSection& section : std::as_const(m_config.sections)) {
        auto* title = new QLabel(section.title, m_sections);
        title->setFont(theme.font(AppTextStyle::titleMedium));
        // An untitled section keeps an invisible label and adds no gap, so its fields start at the
        // top.
        title->setVisible(!section.title.isEmpty());
        column->addWidget(title);
        column->addSpacing(section.title.isEmpty() ? 0 : titleGap);
        for (const FormFieldConfig& field : section.fields) {
            FormFieldWidget* widget = CustomFormFieldBuilder::build(
                field, m_manager.controller(field.name), [this, field] { handleFieldSubmission(field); }, m_sections);
            m_widgets.insert(field.name, widget);
            m_manager.setFocusTarget(field.name, widget->focusTarget());
            connect(widget, &FormFieldWidget::focusLost, this, [this, field] { fieldLostFocus(field); });
            column->addWidget(widget);
            column->addSpacing(fieldGap);
        }
    }
    // The new sections take index 0, ahead of the stretch; the old sections stay hidden in the
    // layout until they are deleted.
    m_contentLayout->insertWidget(0, m_sections);
    // Only the first build finds the layout holding just the sections and adds the stretch, so
    // rebuilds never stack more stretches.
    if (m_contentLayout->count() == 1)
        m_contentLayout->addStretch(1);
}

void GenericForm::handleFieldSubmission(const FormFieldConfig& field) {
    // The last field in the chain submits the form, and any other field moves the focus to the
    // next one.
    const std::optional<FormFieldConfig> next = FormFieldManager::getNextField(field, m_fields);
    if (!next) {
        submit();
        return;
    }
    if (QWidget* target = m_manager.focusTarget(next->name))
        target->setFocus(Qt::TabFocusReason);
}

void GenericForm::fieldLostFocus(const FormFieldConfig& field) {
    if (!m_onFieldBlur)
        return;
    // A field without a controller reports an empty text.
    const std::shared_ptr<TextController> controller = m_manager.controller(field.name);
    // Not awaited: the owner's lookup finishes on its own and writes through the shared controllers.
    m_onFieldBlur(field, controller ? controller->text() : QString(), m_manager.controllers());
}

bool GenericForm::validateAll() {
    bool passes = true;
    for (const FormFieldConfig& field : std::as_const(m_fields)) {
        if (FormFieldWidget* widget = m_widgets.value(field.name))
            passes = widget->validate() && passes;
    }
    return passes;
}

void GenericForm::succeed() {
    QPointer<GenericForm> self(this);
    // The closer may pop the page and delete the form, so the guard below ends the call before
    // members are used.
    if (m_closePage)
        m_closePage(this);
    if (!self)
        return;
    for (FormFieldWidget* widget : std::as_const(m_widgets))
        widget->clearError();
    m_manager.clearForm();
}

void GenericForm::fail(const QString& errorText) {
    AppNotifier::showValidationError(errorText);
}

void GenericForm::refreshButton() {
    m_submit->setLoading(m_isSubmitting);
    m_submit->setAccessibleName(m_config.submitLabel);
}
