#pragma once
// Whether an awaited operation failed with SecureStoreError. QCoro::waitFor never returns from a task that throws,
// so tests await this instead and check its answer.

#include <qcorotask.h>

QCoro::Task<bool> failsWithStoreError(QCoro::Task<> task);
