#include "store/operation_key.h"

#include "store/domain_error.h"

const char* const OperationKey::kReusedMessage = "The Idempotency-Key was already used with a different request";

void OperationKey::requireSameRequest(const QString& storedDigest) const {
    if (storedDigest != digest) {
        throw DomainError::invalid(kReusedMessage);
    }
}
