#pragma once
// The secure key-value store on the platform's keyring (Secret Service, Credential Manager, Keychain) through
// QtKeychain, every key under the service "Tallyvane". Values never fall back to plain-text storage. An operation the
// keyring has not finished within the answer limit counts as no keyring at all, whatever the keyring does later.

#include "platform/secure_store.h"

#include <qt6keychain/keychain.h>

#include <chrono>

class KeychainSecureStore final : public SecureStore {
public:
    static constexpr std::chrono::milliseconds defaultAnswerLimit{5000};

    explicit KeychainSecureStore(std::chrono::milliseconds answerLimit = defaultAnswerLimit);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // Whether a failed job means that no keyring answers at all (no backend, no keyring daemon, no D-Bus) or that
    // this one operation failed. QtKeychain reports some of the former only through the backend's message.
    static SecureStoreError::Kind errorKind(QKeychain::Error error, const QString& message);

private:
    std::chrono::milliseconds m_answerLimit;
};
