#pragma once
// Collects the messages of one logging category while it lives, and keeps them off the test's output; messages of
// other categories go where they went before.
//
//     LogCapture log("tallyvane.sales.details");
//     ... QCOMPARE(log.messages(), QStringList{"..."});

#include <QByteArray>
#include <QStringList>
#include <QtMessageHandler>

class LogCapture final {
public:
    explicit LogCapture(QByteArray category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QByteArray m_category;
    QStringList m_messages;
    QtMessageHandler m_previous;
};
