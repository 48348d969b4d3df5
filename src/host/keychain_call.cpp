#include "keychain_call.h"

#include <qcorosignal.h>

KeychainCall::KeychainCall(QKeychain::Job* job, std::chrono::milliseconds limit) : m_job(job) {
    job->setAutoDelete(false);
    connect(job, &QKeychain::Job::finished, this, &KeychainCall::finish);
    // Whoever waits, the job goes once the backend is done with it; deleting it earlier could leave the backend
    // calling into a freed job.
    connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    m_limit.setSingleShot(true);
    m_limit.setInterval(limit);
    connect(&m_limit, &QTimer::timeout, this, &KeychainCall::settle);
}

QCoro::Task<> KeychainCall::finished() {
    m_limit.start();
    m_job->start();
    // A job may have finished inside start(); only one that has not yet can still signal.
    if (!m_settled)
        co_await qCoro(this, &KeychainCall::settled);
}

void KeychainCall::finish(QKeychain::Job* job) {
    if (m_settled)
        return;
    Outcome outcome{job->error(), job->errorString(), {}};
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
        outcome.text = read->textData();
    m_outcome = std::move(outcome);
    settle();
}

void KeychainCall::settle() {
    if (m_settled)
        return;
    m_settled = true;
    m_limit.stop();
    emit settled();
}
