#pragma once
// How one print job ended: printed, or why not, in plain words in the current language, ready to be shown as it is.

#include <QString>

class PrintOutcome final {
public:
    enum class Failure {
        none,
        notSetUp,
        badAddress,
        notFound,
        denied,
        notAPrinter,
        refused,
        timedOut,
        connectionLost,
        sendFailed,
        queueFailed,
    };

    // Printed; awaiting a task needs a value to start from.
    PrintOutcome() = default;
    static PrintOutcome printed() { return PrintOutcome(Failure::none, QString()); }
    static PrintOutcome failed(Failure failure, const QString& message) { return PrintOutcome(failure, message); }

    bool ok() const { return m_failure == Failure::none; }
    Failure failure() const { return m_failure; }
    // Empty when printed.
    const QString& message() const { return m_message; }

private:
    PrintOutcome(Failure failure, QString message) : m_failure(failure), m_message(std::move(message)) {}

    Failure m_failure = Failure::none;
    QString m_message;
};
