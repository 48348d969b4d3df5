#pragma once
// Shared pieces of the domain service tests: the failure answers every reporting operation is tried against, and
// the messages a test may see besides the service's own.

#include "app/backend_fixture.h"
#include "app/fake_response.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <qcorotask.h>

#include <functional>
#include <map>

namespace ServiceWire {

// A domain operation as the failure tables drive it: what to script, and whether its result came back empty.
struct Operation {
    QByteArray method;
    QByteArray path;
    QString failurePrefix; // "Error al obtener talleres: "; empty for a silent operation
    std::function<bool()> givesEmptyResult;
};

// The operations of one service by name, as its failure table lists them.
using Operations = std::map<QString, Operation>;

struct FailureAnswer {
    FakeResponse response;
    QString detail; // what follows the prefix; anyDetail when only its presence is fixed
};

inline const QString anyDetail = QStringLiteral("<any>");

inline const std::map<QString, FailureAnswer>& failureAnswers() {
    static const std::map<QString, FailureAnswer> answers{
        {QStringLiteral("401"), {FakeResponse::json(401, R"({"message":"token expired"})"), {}}},
        {QStringLiteral("500 with message"), {FakeResponse::json(500, R"({"message":"disk full"})"), "disk full"}},
        {QStringLiteral("500 without message"), {FakeResponse::raw(500, QByteArray(), QByteArray()), "HTTP 500: "}},
        {QStringLiteral("transport failure"), {FakeResponse::dropped(), anyDetail}},
    };
    return answers;
}

// Adds one row per operation and failure answer.
inline void addFailureRows(const Operations& operations) {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("answer");
    for (const auto& [operation, unused] : operations) {
        for (const auto& [answer, unusedAnswer] : failureAnswers())
            QTest::addRow("%s, %s", qPrintable(operation), qPrintable(answer)) << operation << answer;
    }
}

// The messages the service showed; the session-expiry notice that a 401 also raises is not the service's.
inline QStringList serviceMessages(BackendFixture& fixture) {
    QStringList texts = fixture.messages().texts();
    texts.removeAll(QStringLiteral("La sesión ha caducado. Vuelva a iniciar sesión."));
    return texts;
}

// Runs the row's operation against the row's answer and checks the result is empty and the message as expected.
inline void checkFailure(BackendFixture& fixture, const Operation& operation, const QString& answerName) {
    const FailureAnswer& answer = failureAnswers().at(answerName);
    fixture.backend().on(operation.method, operation.path, answer.response);
    QVERIFY(operation.givesEmptyResult());
    const QStringList messages = serviceMessages(fixture);
    if (operation.failurePrefix.isEmpty() || answer.response.status == 401) {
        QCOMPARE(messages, QStringList());
        return;
    }
    QCOMPARE(messages.size(), 1);
    if (answer.detail == anyDetail) {
        QVERIFY2(messages[0].startsWith(operation.failurePrefix) && messages[0].size() > operation.failurePrefix.size(),
                 qPrintable(messages[0]));
    } else {
        QCOMPARE(messages[0], operation.failurePrefix + answer.detail);
    }
}

// Runs the current row of the table addFailureRows made from the same operations.
inline void checkFailureRow(const Operations& operations) {
    QFETCH(QString, operation);
    QFETCH(QString, answer);
    BackendFixture fixture;
    checkFailure(fixture, operations.at(operation), answer);
}

template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

} // namespace ServiceWire
