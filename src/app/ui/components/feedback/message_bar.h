#pragma once
// The window's transient message bar: an overlay along the bottom of the root widget that shows AppNotifier's
// messages one at a time, in the order they arrive, each for its duration. Errors carry a button that hides them
// at once.

#include "utils/helpers/message_anchor.h"

#include <QTimer>
#include <QWidget>

#include <deque>
#include <optional>

class QLabel;
class QPushButton;

class MessageBar final : public QWidget, public MessageAnchor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBar)

public:
    // Lives as a child of `root` and follows its size.
    explicit MessageBar(QWidget* root);

    void showMessage(const AppMessage& message) override;

    std::optional<AppMessage> currentMessage() const { return m_current; }
    qsizetype pendingCount() const { return static_cast<qsizetype>(m_pending.size()); }
    // What the action button does: the current message goes, the next one (if any) comes.
    void dismissCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();
    void applyLook(const AppMessage& message);
    void place();

    std::deque<AppMessage> m_pending;
    std::optional<AppMessage> m_current;
    QTimer m_timer;
    QLabel* m_text;
    QPushButton* m_action;
};
