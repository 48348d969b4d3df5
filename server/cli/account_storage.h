#pragma once
// The user accounts of the storage a command names (StorageOptions): the database opened and brought to the current
// schema, with the clock and the password hasher the accounts are kept with. For the commands that manage users.

#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "auth/user_accounts.h"
#include "cli/argument_list.h"
#include "store/database.h"

class AccountStorage final {
public:
    // Throws as StorageOptions::resolve does, and std::runtime_error when libsodium cannot be initialised.
    AccountStorage(const ArgumentList& arguments, PasswordHasher::Cost cost);

    UserAccounts accounts() { return UserAccounts(m_database, m_hasher, m_clock); }
    Database& database() { return m_database; }
    const Clock& clock() const { return m_clock; }

private:
    SystemClock m_clock;
    Database m_database;
    PasswordHasher m_hasher;
};
