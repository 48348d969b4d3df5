#include "first_frame_watcher.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

FirstFrameWatcher::FirstFrameWatcher(QWindow* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
        m_window->removeEventFilter(this);
        // The widgets paint and flush while the expose event is handled, after this filter: the frame is on
        // screen once the event loop comes round again.
        QTimer::singleShot(0, this, &FirstFrameWatcher::firstFramePainted);
    }
    return false;
}
