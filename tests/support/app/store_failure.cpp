#include "app/store_failure.h"

#include "platform/secure_store.h"

QCoro::Task<bool> failsWithStoreError(QCoro::Task<> task) {
    bool failed = false;
    try {
        co_await task;
    } catch (const SecureStoreError&) {
        failed = true;
    }
    co_return failed;
}
