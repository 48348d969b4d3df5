#include "keychain_secure_store.h"

#include <QRegularExpression>

#include <qcorosignal.h>

namespace {

const QString serviceName = QStringLiteral("Tallyvane");

void prepare(QKeychain::Job& job, const QString& key) {
    // The job lives in the awaiting coroutine; one that deleted itself could be gone before it resumes.
    job.setAutoDelete(false);
    job.setKey(key);
}

QCoro::Task<> finished(QKeychain::Job& job) {
    auto done = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await done;
}

void throwOnError(const QKeychain::Job& job) {
    if (job.error() == QKeychain::NoError) {
        return;
    }
    const QString message = job.errorString();
    throw SecureStoreError(KeychainSecureStore::errorKind(job.error(), message),
                           QStringLiteral("Keyring: %1").arg(message));
}

} // namespace

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    QKeychain::ReadPasswordJob job(serviceName);
    prepare(job, key);
    co_await finished(job);
    if (job.error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    throwOnError(job);
    co_return job.textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    QKeychain::WritePasswordJob job(serviceName);
    prepare(job, key);
    job.setTextData(value);
    co_await finished(job);
    throwOnError(job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    QKeychain::DeletePasswordJob job(serviceName);
    prepare(job, key);
    co_await finished(job);
    // Removing a key that is not there leaves the store as asked.
    if (job.error() == QKeychain::EntryNotFound) {
        co_return;
    }
    throwOnError(job);
}

SecureStoreError::Kind KeychainSecureStore::errorKind(QKeychain::Error error, const QString& message) {
    // Secret Service over libsecret gives OtherError with the D-Bus client's message when there is no session bus
    // or nothing provides org.freedesktop.secrets; KWallet and GNOME Keyring say so with NoBackendAvailable.
    static const QRegularExpression noKeyring(
        QStringLiteral(R"(d-?bus|org\.freedesktop\.secrets|could not connect|no keychain service|no keyring)"),
        QRegularExpression::CaseInsensitiveOption);
    if (error == QKeychain::NoBackendAvailable ||
        (error == QKeychain::OtherError && noKeyring.match(message).hasMatch())) {
        return SecureStoreError::Kind::Unavailable;
    }
    return SecureStoreError::Kind::Failed;
}
