/*
 * Opens the storage for the account commands. sodium_init runs inside m_database's initialiser,
 * which is built before m_hasher. The schema is then migrated at the clock's current time.
 */
#include "cli/account_storage.h"

#include "cli/storage_options.h"
#include "store/schema_migrations.h"

#include <sodium.h>
#include <stdexcept>

namespace {

DatabaseUrl initialisedDatabase(const ArgumentList& arguments) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
    return StorageOptions::resolve(arguments).database;
}

} // namespace

AccountStorage::AccountStorage(const ArgumentList& arguments, PasswordHasher::Cost cost)
    : m_database(initialisedDatabase(arguments)), m_hasher(cost) {
    SchemaMigrations::apply(m_database, m_clock.nowMs());
}
