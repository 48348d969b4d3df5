#include "ui/components/dialogs/confirmation_dialog.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/theme/app_theme.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

#include <qcorofuture.h>

namespace {

constexpr int kDialogWidth = 420;

ConfirmationDialog::Responder& responder() {
    static ConfirmationDialog::Responder instance;
    return instance;
}

} // namespace

ConfirmationDialog::ConfirmationDialog(QWidget* window, const ConfirmationRequest& request)
    : QDialog(window), m_destructive(request.destructive) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const AppTheme& theme = AppTheme::defaultTheme();
    setObjectName(QStringLiteral("confirmationDialog"));
    setWindowTitle(request.title);
    setAccessibleName(request.title);
    setAccessibleDescription(request.message);
    setMinimumWidth(kDialogWidth);

    auto* heading = new QLabel(request.title, this);
    heading->setObjectName(QStringLiteral("confirmationDialogTitle"));
    heading->setFont(theme.font(AppTextStyle::titleLarge));
    heading->setWordWrap(true);
    auto* message = new QLabel(request.message, this);
    message->setObjectName(QStringLiteral("confirmationDialogMessage"));
    message->setFont(theme.font(AppTextStyle::bodyMedium));
    message->setWordWrap(true);
    message->setVisible(!request.message.isEmpty());

    const QString cancelLabel = request.cancelLabel.isEmpty() ? texts.commonCancel() : request.cancelLabel;
    const QString confirmLabel = request.confirmLabel.isEmpty() ? texts.commonConfirm() : request.confirmLabel;
    m_cancel = new AppButton(cancelLabel, AppButtonVariant::ghost, this);
    m_cancel->setObjectName(QStringLiteral("confirmationDialogCancel"));
    m_cancel->setAccessibleName(cancelLabel);
    m_cancel->setOnPressed([this] { answer(ConfirmationAnswer::no); });
    m_confirm = new AppButton(confirmLabel, AppButtonVariant::primary, this);
    m_confirm->setObjectName(QStringLiteral("confirmationDialogConfirm"));
    m_confirm->setAccessibleName(confirmLabel);
    m_confirm->setOnPressed([this] { answer(ConfirmationAnswer::yes); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::cardPadding * 3 / 2, AppTheme::cardPadding * 3 / 2,
                               AppTheme::cardPadding * 3 / 2, AppTheme::cardPadding);
    column->setSpacing(AppTheme::cardPadding);
    column->addWidget(heading);
    column->addWidget(message);
    column->addLayout(buttons);
    defaultButton()->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<ConfirmationAnswer> ConfirmationDialog::ask(QWidget* view, ConfirmationRequest request) {
    if (const Responder respond = responder())
        co_return respond(request);
    // The answer travels through a promise rather than the dialog's own signal, so that a dialog torn down with its
    // window still resumes the caller.
    auto promise = std::make_shared<QPromise<ConfirmationAnswer>>();
    promise->start();
    const QFuture<ConfirmationAnswer> future = promise->future();
    const auto settle = [promise](ConfirmationAnswer answer) {
        if (promise->future().isFinished())
            return;
        promise->addResult(answer);
        promise->finish();
    };

    auto* dialog = new ConfirmationDialog(view->window(), request);
    connect(dialog, &QDialog::finished, dialog, [dialog, settle] {
        settle(dialog->m_answer);
        dialog->deleteLater();
    });
    connect(dialog, &QObject::destroyed, dialog, [settle] { settle(ConfirmationAnswer::dismissed); });
    dialog->open();
    co_return co_await future;
}

void ConfirmationDialog::setResponder(Responder responder) {
    ::responder() = std::move(responder);
}

AppButton* ConfirmationDialog::defaultButton() const {
    return m_destructive ? m_cancel : m_confirm;
}

void ConfirmationDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The button the keyboard is on, else the default one.
        auto* focused = qobject_cast<AppButton*>(focusWidget());
        (focused ? focused : defaultButton())->click();
        return;
    }
    // Escape rejects: dismissed.
    QDialog::keyPressEvent(event);
}

void ConfirmationDialog::answer(ConfirmationAnswer answer) {
    m_answer = answer;
    if (answer == ConfirmationAnswer::yes)
        accept();
    else
        reject();
}
