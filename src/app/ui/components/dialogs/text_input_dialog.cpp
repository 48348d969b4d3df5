#include "ui/components/dialogs/text_input_dialog.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/theme/app_theme.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

#include <qcorofuture.h>

namespace {
constexpr int visibleLines = 5;
constexpr int dialogWidth = 420;
} // namespace

TextInputDialog::TextInputDialog(QWidget* window, const QString& hint, const QString& initialText, const QString& title)
    : QDialog(window), m_input(new QPlainTextEdit(this)) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const AppTheme& theme = AppTheme::defaultTheme();
    setObjectName(QStringLiteral("textInputDialog"));
    setWindowTitle(title);
    setMinimumWidth(dialogWidth);

    auto* heading = new QLabel(title, this);
    heading->setFont(theme.font(AppTextStyle::titleLarge));
    heading->setWordWrap(true);

    m_input->setObjectName(QStringLiteral("textInputDialogText"));
    m_input->setAccessibleName(title);
    m_input->setPlaceholderText(hint);
    m_input->setPlainText(initialText);
    m_input->setTabChangesFocus(true);
    // Polished first, so the style sheet's padding is part of the margins the height is built from.
    m_input->ensurePolished();
    const QMargins margins = m_input->contentsMargins();
    m_input->setFixedHeight(m_input->fontMetrics().lineSpacing() * visibleLines + margins.top() + margins.bottom() +
                            2 * static_cast<int>(m_input->document()->documentMargin()));

    auto* dismissButton = new AppButton(texts.commonCancel(), AppButtonVariant::ghost, this);
    dismissButton->setObjectName(QStringLiteral("textInputDialogDismiss"));
    dismissButton->setOnPressed([this] { dismiss(); });
    auto* confirmButton = new AppButton(texts.commonConfirm(), AppButtonVariant::primary, this);
    confirmButton->setObjectName(QStringLiteral("textInputDialogConfirm"));
    confirmButton->setOnPressed([this] { confirm(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dismissButton);
    buttons->addWidget(confirmButton);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::cardPadding * 3 / 2, AppTheme::cardPadding * 3 / 2,
                               AppTheme::cardPadding * 3 / 2, AppTheme::cardPadding);
    column->setSpacing(AppTheme::cardPadding);
    column->addWidget(heading);
    column->addWidget(m_input);
    column->addLayout(buttons);
}

QCoro::Task<std::optional<QString>> TextInputDialog::show(QWidget* view, QString hint, QString initialText,
                                                          QString title) {
    // The answer travels through a promise rather than the dialog's own signal, so that a dialog torn down with its
    // window still resumes the caller (with no text).
    auto answer = std::make_shared<QPromise<std::optional<QString>>>();
    answer->start();
    const QFuture<std::optional<QString>> future = answer->future();
    const auto settle = [answer](std::optional<QString> text) {
        if (answer->future().isFinished())
            return;
        answer->addResult(std::move(text));
        answer->finish();
    };

    auto* dialog = new TextInputDialog(view->window(), hint, initialText, title);
    connect(dialog, &QDialog::finished, dialog, [dialog, settle](int result) {
        settle(result == QDialog::Accepted ? std::optional<QString>(dialog->text().trimmed()) : std::nullopt);
        dialog->deleteLater();
    });
    connect(dialog, &QObject::destroyed, dialog, [settle] { settle(std::nullopt); });
    dialog->open();
    co_return co_await future;
}

QString TextInputDialog::text() const {
    return m_input->toPlainText();
}

void TextInputDialog::setText(const QString& text) {
    m_input->setPlainText(text);
}

void TextInputDialog::confirm() {
    accept();
}

void TextInputDialog::dismiss() {
    reject();
}
