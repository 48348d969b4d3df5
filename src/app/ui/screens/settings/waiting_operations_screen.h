#pragma once
// The operations waiting on this till, in the order made: what each is, when it was made and why it waits or was
// refused, with "retry now" for one still to be sent and "discard" (after a question) for a refused one. Its own
// title bar with a back control; the list follows the journal after each change, keeping the keyboard focus on the
// same operation's control.

#include "navigation/base_args.h"

#include <QWidget>

#include <qcorotask.h>

#include <memory>

class QLabel;
class QVBoxLayout;
struct JournalEntry;

class WaitingOperationsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitingOperationsScreen)

public:
    explicit WaitingOperationsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    // Asks first; the journal takes out only a refused operation.
    QCoro::Task<> discard(QString entryId);

private:
    void scheduleRefresh();
    void refresh();
    QWidget* buildRow(const JournalEntry& entry);

    QLabel* m_intro;
    QLabel* m_empty;
    QVBoxLayout* m_rows;
    bool m_refreshScheduled = false;
};
