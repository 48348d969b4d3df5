#pragma once
// The Idempotency-Key of a write together with the digest of its request, as a write that keeps its key for ever
// (a sale, a stock change) stores it: a repeat after the key's record of answers was purged is recognised by it.

#include <QString>

struct OperationKey {
    QString key;
    // Of the request as it came (method, target and body): the same key with another request is refused.
    QString digest;

    // Throws DomainError Invalid when the key was stored with the digest of another request.
    void requireSameRequest(const QString& storedDigest) const;
    static const char* const kReusedMessage;
};
