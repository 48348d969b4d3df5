#include "keychain_secure_store.h"

#include "keychain_call.h"

#include <QRegularExpression>

namespace {

const QString serviceName = QStringLiteral("Tallyvane");

template <typename Job> Job* newJob(const QString& key) {
    auto* job = new Job(serviceName);
    job->setKey(key);
    return job;
}

// The outcome of a call that finished; a keyring that did not answer in time counts as none at all.
KeychainCall::Outcome outcomeOf(const KeychainCall& call, std::chrono::milliseconds limit) {
    if (!call.outcome())
        throw SecureStoreError(SecureStoreError::Kind::Unavailable,
                               QStringLiteral("Keyring: no answer within %1 ms").arg(limit.count()));
    return *call.outcome();
}

void throwOnError(const KeychainCall::Outcome& outcome) {
    if (outcome.error == QKeychain::NoError)
        return;
    throw SecureStoreError(KeychainSecureStore::errorKind(outcome.error, outcome.message),
                           QStringLiteral("Keyring: %1").arg(outcome.message));
}

} // namespace

KeychainSecureStore::KeychainSecureStore(std::chrono::milliseconds answerLimit) : m_answerLimit(answerLimit) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    KeychainCall call(newJob<QKeychain::ReadPasswordJob>(key), m_answerLimit);
    co_await call.finished();
    const KeychainCall::Outcome outcome = outcomeOf(call, m_answerLimit);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    throwOnError(outcome);
    co_return outcome.text;
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    auto* job = newJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    KeychainCall call(job, m_answerLimit);
    co_await call.finished();
    throwOnError(outcomeOf(call, m_answerLimit));
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    KeychainCall call(newJob<QKeychain::DeletePasswordJob>(key), m_answerLimit);
    co_await call.finished();
    const KeychainCall::Outcome outcome = outcomeOf(call, m_answerLimit);
    // Removing a key that is not there leaves the store as asked.
    if (outcome.error == QKeychain::EntryNotFound)
        co_return;
    throwOnError(outcome);
}

SecureStoreError::Kind KeychainSecureStore::errorKind(QKeychain::Error error, const QString& message) {
    // Secret Service over libsecret gives OtherError with the D-Bus client's message when there is no session bus
    // or nothing provides org.freedesktop.secrets; KWallet and GNOME Keyring say so with NoBackendAvailable. Without
    // any keyring client library (no libsecret-1-0) every job ends at once in OtherError "Unknown error".
    static const QRegularExpression noKeyring(
        QStringLiteral(
            R"(d-?bus|org\.freedesktop\.secrets|could not connect|no keychain service|no keyring|^unknown error$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (error == QKeychain::NoBackendAvailable ||
        (error == QKeychain::OtherError && noKeyring.match(message).hasMatch())) {
        return SecureStoreError::Kind::Unavailable;
    }
    return SecureStoreError::Kind::Failed;
}
