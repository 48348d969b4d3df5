#pragma once
// Runs a blocking call (a device write, libcups) on a thread of its own and awaits its result on the UI thread.

#include <QThread>

#include <qcorothread.h>

#include <memory>
#include <utility>

template <typename Result, typename Work>
QCoro::Task<Result> besideUiThread(Work work) {
    Result result{};
    std::unique_ptr<QThread> thread(QThread::create([&result, work = std::move(work)]() mutable { result = work(); }));
    thread->start();
    co_await qCoro(thread.get()).waitForFinished();
    co_return result;
}
