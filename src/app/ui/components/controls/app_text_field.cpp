#include "ui/components/controls/app_text_field.h"

#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int labelGap = 6;
constexpr int innerVerticalPadding = 12;

Qt::InputMethodHints hintsOf(AppKeyboardKind kind) {
    switch (kind) {
    case AppKeyboardKind::text:
        return Qt::ImhNone;
    case AppKeyboardKind::email:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case AppKeyboardKind::number:
        return Qt::ImhDigitsOnly;
    case AppKeyboardKind::decimal:
        return Qt::ImhFormattedNumbersOnly;
    case AppKeyboardKind::phone:
        return Qt::ImhDialableCharactersOnly;
    case AppKeyboardKind::url:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    }
    return Qt::ImhNone;
}

QString boxStyle() {
    return AppTheme::inputBoxStyle(QStringLiteral("appTextFieldBox")) +
           QStringLiteral("QLineEdit#appTextFieldInput { border: none; background: transparent; padding: %1px 0; }"
                          "QLabel { %2 }")
               .arg(QString::number(innerVerticalPadding), AppTheme::colourStyle(AppTheme::secondaryText));
}

} // namespace

AppTextField::AppTextField(const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_title(new QLabel(this)), m_box(new QFrame(this)), m_prefix(new QLabel(m_box)),
      m_input(new QLineEdit(m_box)), m_suffix(new QLabel(m_box)), m_errorLabel(new QLabel(this)) {
    const AppTheme& theme = AppTheme::defaultTheme();
    m_title->setFont(theme.font(AppTextStyle::labelLarge));
    m_title->setBuddy(m_input);
    m_box->setObjectName(QStringLiteral("appTextFieldBox"));
    m_box->setStyleSheet(boxStyle());
    m_input->setObjectName(QStringLiteral("appTextFieldInput"));
    m_input->setFont(theme.font(AppTextStyle::bodyLarge));
    m_input->installEventFilter(this);
    m_prefix->hide();
    m_suffix->hide();
    m_errorLabel->setFont(theme.font(AppTextStyle::bodySmall));
    m_errorLabel->setStyleSheet(AppTheme::colourStyle(AppTheme::error));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    setFocusProxy(m_input);

    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(AppTheme::inputPadding, 0, AppTheme::inputPadding, 0);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_prefix);
    row->addWidget(m_input, 1);
    row->addWidget(m_suffix);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(labelGap);
    column->addWidget(m_title);
    column->addWidget(m_box);
    column->addWidget(m_errorLabel);

    connect(m_input, &QLineEdit::returnPressed, this, &AppTextField::submit);
    refreshLabel();
}

QString AppTextField::text() const {
    return m_input->text();
}

void AppTextField::setText(const QString& text) {
    m_input->setText(text);
}

void AppTextField::setLabel(const QString& label) {
    m_label = label;
    refreshLabel();
}

void AppTextField::setRequired(bool required) {
    m_required = required;
    refreshLabel();
}

void AppTextField::setHint(const QString& hint) {
    m_input->setPlaceholderText(hint);
}

void AppTextField::setPrefixText(const QString& prefix) {
    m_prefix->setText(prefix);
    m_prefix->setVisible(!prefix.isEmpty());
}

void AppTextField::setSuffixText(const QString& suffix) {
    m_suffix->setText(suffix);
    m_suffix->setVisible(!suffix.isEmpty());
}

void AppTextField::setHideText(bool hide) {
    m_input->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
}

void AppTextField::setReadOnly(bool readOnly) {
    m_input->setReadOnly(readOnly);
}

void AppTextField::setKeyboardKind(AppKeyboardKind kind) {
    m_input->setInputMethodHints(hintsOf(kind));
}

void AppTextField::setCheck(Check check) {
    m_check = std::move(check);
}

void AppTextField::setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
    m_onSubmitted = std::move(onSubmitted);
}

bool AppTextField::validate() {
    m_error = m_check ? m_check(text()) : std::nullopt;
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    m_input->setAccessibleDescription(m_error.value_or(QString()));
    refreshBox();
    return !m_error;
}

void AppTextField::clearError() {
    m_error.reset();
    m_errorLabel->hide();
    m_input->setAccessibleDescription(QString());
    refreshBox();
}

bool AppTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshBox();
    return QWidget::eventFilter(watched, event);
}

void AppTextField::refreshLabel() {
    m_title->setText(m_required ? m_label + QStringLiteral(" (*)") : m_label);
    // Screen readers and our own checks find the field by its plain label.
    m_input->setAccessibleName(m_label);
}

void AppTextField::refreshBox() {
    m_box->setProperty("focused", m_input->hasFocus());
    m_box->setProperty("invalid", m_error.has_value());
    m_box->style()->unpolish(m_box);
    m_box->style()->polish(m_box);
}

void AppTextField::submit() {
    // The callback may move focus or leave the screen; keep our own copy while it runs.
    const std::function<void(const QString&)> onSubmitted = m_onSubmitted;
    if (onSubmitted)
        onSubmitted(text());
}
