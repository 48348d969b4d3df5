#include "main/window_close_guard.h"

#include "l10n/app_localizations_resolver.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"
#include "ui/components/dialogs/confirmation_dialog.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

qint64 unsentCount() {
    const QList<JournalEntry>& entries = StateRegistry::instance().get<OperationJournal>().entries();
    return std::count_if(entries.cbegin(), entries.cend(),
                         [](const JournalEntry& entry) { return entry.state == JournalState::pending; });
}

} // namespace

WindowCloseGuard::WindowCloseGuard(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("windowCloseGuard"));
    window->installEventFilter(this);
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::Close || m_confirmed)
        return QObject::eventFilter(watched, event);
    const qint64 unsent = unsentCount();
    if (unsent == 0)
        return QObject::eventFilter(watched, event);
    event->ignore();
    ask(unsent);
    return true;
}

QCoro::Task<> WindowCloseGuard::ask(qint64 unsent) {
    if (m_asking)
        co_return;
    m_asking = true;
    const QPointer<WindowCloseGuard> self(this);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const ConfirmationRequest request{texts.journalCloseTitle(), texts.journalCloseMessage(unsent),
                                      texts.journalCloseConfirm(), QString(), false};
    // Asked in its own statement: GCC 12 destroys temporaries built inside a co_await expression twice.
    QCoro::Task<ConfirmationAnswer> asking = ConfirmationDialog::ask(m_window, request);
    const ConfirmationAnswer answer = co_await std::move(asking);
    if (!self)
        co_return;
    m_asking = false;
    if (answer != ConfirmationAnswer::yes)
        co_return;
    m_confirmed = true;
    // After the frame: the close that asked is still being handled when a test's responder answers at once.
    QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
}
