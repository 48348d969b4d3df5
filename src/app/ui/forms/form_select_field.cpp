#include "ui/forms/form_select_field.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/forms/form_selector_dialog.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr char32_t chevronDownGlyph = 0xE06D;
constexpr int arrowSize = 18;
constexpr int labelGap = 6;
constexpr int verticalPadding = 12;

QLabel* affixLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(AppTheme::colourStyle(AppTheme::secondaryText));
    label->setVisible(!text.isEmpty());
    return label;
}

} // namespace

FormSelectField::FormSelectField(const FormFieldConfig& field, std::shared_ptr<TextController> controller,
                                 FormFieldCheck check, QWidget* parent)
    : FormFieldWidget(parent), m_config(field), m_choices(field.choices()), m_controller(std::move(controller)),
      m_check(std::move(check)), m_title(new QLabel(field.decoratedLabel(), this)), m_box(new QFrame(this)),
      m_text(new QLabel(m_box)), m_errorLabel(new QLabel(this)) {
    const AppTheme& theme = AppTheme::defaultTheme();
    setObjectName(field.name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(field.label);
    setAccessibleDescription(field.hintText());
    setToolTip(field.hintText());
    setEnabled(field.enabled());

    m_title->setFont(theme.font(AppTextStyle::labelLarge));
    m_box->setObjectName(QStringLiteral("formSelectBox"));
    m_box->setStyleSheet(AppTheme::inputBoxStyle(QStringLiteral("formSelectBox")));
    m_box->setMinimumHeight(AppTheme::buttonHeight + 4);
    m_text->setFont(theme.font(AppTextStyle::bodyLarge));
    auto* arrow = new QLabel(m_box);
    arrow->setPixmap(LucideIcons::pixmap(chevronDownGlyph, QColor::fromRgba(AppTheme::secondaryText), arrowSize,
                                         devicePixelRatioF()));
    m_errorLabel->setFont(theme.font(AppTextStyle::bodySmall));
    m_errorLabel->setStyleSheet(AppTheme::colourStyle(AppTheme::error));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();

    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(AppTheme::inputPadding, verticalPadding, AppTheme::inputPadding / 2 + 4, verticalPadding);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(affixLabel(field.prefixText(), m_box));
    row->addWidget(m_text, 1);
    row->addWidget(affixLabel(field.suffixText(), m_box));
    row->addWidget(arrow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(labelGap);
    column->addWidget(m_title);
    column->addWidget(m_box);
    column->addWidget(m_errorLabel);

    const QString initial = m_controller->text().trimmed();
    if (!initial.isEmpty())
        m_value = choiceMatching(initial);
    connect(m_controller.get(), &TextController::textChanged, this, &FormSelectField::followController);
    refresh();
}

std::optional<QString> FormSelectField::currentValue() const {
    const std::optional<QString> fromController = choiceMatching(m_controller->text().trimmed());
    return fromController ? fromController : m_value;
}

QString FormSelectField::shownText() const {
    const std::optional<QString> value = currentValue();
    if (!value)
        return AppLocalizationsResolver::current().formNoValue();
    for (const FormChoice& choice : m_choices) {
        if (choice.value == *value && choice.label)
            return *choice.label;
    }
    return *value;
}

QCoro::Task<> FormSelectField::openSelector() {
    QPointer<FormSelectField> self(this);
    const std::optional<QString> answer = co_await FormSelectorDialog::show(this, m_config.decoratedLabel(), m_choices,
                                                                            currentValue(), m_config.enableSearch());
    if (!self)
        co_return;
    if (answer == FormSelectorDialog::emptySelection) {
        m_value.reset();
        m_controller->setText(QString());
    } else if (answer) {
        m_value = *answer;
        m_controller->setText(*answer);
    }
    refresh();
    setFocus(Qt::OtherFocusReason);
}

bool FormSelectField::validate() {
    const std::optional<QString> value = currentValue();
    m_error = m_check ? m_check(value) : std::nullopt;
    refresh();
    return !m_error;
}

void FormSelectField::clearError() {
    m_error.reset();
    refresh();
}

std::optional<QString> FormSelectField::errorText() const {
    return m_error;
}

QWidget* FormSelectField::focusTarget() const {
    return const_cast<FormSelectField*>(this);
}

void FormSelectField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openSelector();
    FormFieldWidget::mouseReleaseEvent(event);
}

void FormSelectField::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space || event->key() == Qt::Key_F4 ||
                       (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier));
    if (opens) {
        openSelector();
        return;
    }
    FormFieldWidget::keyPressEvent(event);
}

void FormSelectField::focusInEvent(QFocusEvent* event) {
    FormFieldWidget::focusInEvent(event);
    refresh();
}

void FormSelectField::focusOutEvent(QFocusEvent* event) {
    FormFieldWidget::focusOutEvent(event);
    refresh();
    if (event->reason() != Qt::ActiveWindowFocusReason)
        emit focusLost();
}

std::optional<QString> FormSelectField::choiceMatching(const QString& text) const {
    for (const FormChoice& choice : m_choices) {
        if (choice.value == text)
            return choice.value;
    }
    return std::nullopt;
}

void FormSelectField::followController() {
    const std::optional<QString> value = currentValue();
    if (value != m_value)
        m_value = value;
    refresh();
}

void FormSelectField::refresh() {
    m_text->setText(shownText());
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    m_box->setProperty("focused", hasFocus());
    m_box->setProperty("invalid", m_error.has_value());
    m_box->style()->unpolish(m_box);
    m_box->style()->polish(m_box);
}
