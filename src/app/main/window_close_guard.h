#pragma once
// Watches the main window's close: with operations of the till's journal not yet sent, it says they are kept on
// this till and sent at the next start, and closes only once the user confirms. Owned by the window it watches.

#include <QObject>

#include <qcorotask.h>

class QWidget;

class WindowCloseGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowCloseGuard)

public:
    explicit WindowCloseGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> ask(qint64 unsent);

    QWidget* m_window;
    bool m_asking = false;
    bool m_confirmed = false;
};
