#include "state/journal_account.h"

#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "services/journal/till_database.h"
#include "state/auth_state.h"
#include "state/state_registry.h"

JournalAccount::JournalAccount(QObject* parent) : QObject(parent) {
    connect(&StateRegistry::instance().get<AuthState>(), &AuthState::changed, this, &JournalAccount::follow);
    follow();
}

void JournalAccount::follow() {
    const AuthState& auth = StateRegistry::instance().get<AuthState>();
    OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
    const QString accountId = auth.user() ? auth.user()->id : QString();
    if (accountId == m_accountId && journal.isOpen() == !accountId.isEmpty())
        return;
    m_accountId = accountId;
    if (accountId.isEmpty()) {
        journal.close();
        return;
    }
    journal.open(TillDatabase::pathFor(BackendSettings::baseUrl(), accountId));
}
