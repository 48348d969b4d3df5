#pragma once
// One QtKeychain job run until it finishes or its time limit passes, whichever comes first; `settled` is emitted
// once, for whichever it was. The job is watched from before it starts, so that one finishing inside start() is not
// missed, and it frees itself when it finishes, even long after the caller stopped waiting.
//
//     KeychainCall call(new QKeychain::ReadPasswordJob(service), limit);
//     co_await call.finished();

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcorotask.h>

#include <qt6keychain/keychain.h>

#include <chrono>
#include <optional>

class KeychainCall final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeychainCall)

public:
    struct Outcome {
        QKeychain::Error error = QKeychain::NoError;
        QString message;
        QString text; // what a read job found
    };

    // Takes the job over; it must not have started.
    KeychainCall(QKeychain::Job* job, std::chrono::milliseconds limit);

    // Starts the job and the clock, and waits until either ends.
    QCoro::Task<> finished();
    // None when the limit passed first.
    const std::optional<Outcome>& outcome() const { return m_outcome; }

signals:
    void settled();

private:
    void finish(QKeychain::Job* job);
    void settle();

    QKeychain::Job* m_job;
    QTimer m_limit;
    std::optional<Outcome> m_outcome;
    bool m_settled = false;
};
