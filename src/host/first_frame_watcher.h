#pragma once
// Tells, once, that a window has put its first frame on screen. Owned by the window it watches.

#include <QObject>

class QWindow;

class FirstFrameWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FirstFrameWatcher)

public:
    explicit FirstFrameWatcher(QWindow* window);

signals:
    void firstFramePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* m_window;
};
