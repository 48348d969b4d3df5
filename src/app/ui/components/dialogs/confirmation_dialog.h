#pragma once
// A yes-or-no question over the window: a title, a message, a confirm and a cancel button. It answers yes, no, or
// dismissed (Escape, the window's close button, or the window going away). Enter presses the default button. It is
// window-modal but never runs its own event loop; tests answer it through a responder without showing it.

#include <QDialog>

#include <functional>

#include <qcorotask.h>

class AppButton;

enum class ConfirmationAnswer { yes, no, dismissed };

// What is asked. Empty button labels take the text set's "Confirmar" / "Cancelar".
struct ConfirmationRequest {
    QString title;
    QString message;
    QString confirmLabel;
    QString cancelLabel;
    // The confirm action destroys or discards something: the default button (Enter, first focus) is then the
    // cancel one.
    bool destructive = false;
};

class ConfirmationDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmationDialog)

public:
    using Responder = std::function<ConfirmationAnswer(const ConfirmationRequest&)>;

    // Asks over the window of `view` and completes when the dialog has closed (it is gone by then); the caller
    // checks that it is itself still alive.
    static QCoro::Task<ConfirmationAnswer> ask(QWidget* view, ConfirmationRequest request);

    // Test seam: while a responder is set, ask() shows nothing and answers what the responder says.
    static void setResponder(Responder responder);

    AppButton* confirmButton() const { return m_confirm; }
    AppButton* cancelButton() const { return m_cancel; }
    AppButton* defaultButton() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ConfirmationDialog(QWidget* window, const ConfirmationRequest& request);

    void answer(ConfirmationAnswer answer);

    bool m_destructive;
    ConfirmationAnswer m_answer = ConfirmationAnswer::dismissed;
    AppButton* m_confirm;
    AppButton* m_cancel;
};
