#pragma once
// Runs a blocking call (a device write, libcups) on a thread of its own. The result comes back through a future,
// which a coroutine awaits on the UI thread, and the thread deletes itself there once it has ended.

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <memory>
#include <utility>

template <typename Result, typename Work> QFuture<Result> besideUiThread(Work work) {
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThread* thread = QThread::create([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return future;
}
