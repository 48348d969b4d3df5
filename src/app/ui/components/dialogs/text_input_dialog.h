#pragma once
// A dialog that asks for a free text (up to five lines shown): "Confirmar" gives the text trimmed, "Cancelar" or
// any other way of closing gives none. It is window-modal but never runs its own event loop.

#include <QDialog>

#include <optional>

#include <qcorotask.h>

class QPlainTextEdit;

class TextInputDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextInputDialog)

public:
    // Opens the dialog over the window of `view` and completes when it closes. The dialog is gone by then; the
    // caller checks that it is itself still alive.
    static QCoro::Task<std::optional<QString>> show(QWidget* view, QString hint, QString initialText, QString title);

    QString text() const;
    void setText(const QString& text);

public slots:
    void confirm();
    void dismiss();

private:
    TextInputDialog(QWidget* window, const QString& hint, const QString& initialText, const QString& title);

    QPlainTextEdit* m_input;
};
