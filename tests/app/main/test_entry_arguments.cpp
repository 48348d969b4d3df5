// The host's command line as the application reads it.

#include "main/entry_arguments.h"

#include <QTest>

class TestEntryArguments : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << QStringList{} << QString() << false;
        QTest::newRow("separate") << QStringList{"--server", "https://a.example/api/v1"}
                                  << QStringLiteral("https://a.example/api/v1") << false;
        QTest::newRow("joined") << QStringList{"--server=http://127.0.0.1:1/api/v1"}
                                << QStringLiteral("http://127.0.0.1:1/api/v1") << false;
        QTest::newRow("missing url") << QStringList{"--server"} << QString() << true;
        QTest::newRow("unknown") << QStringList{"--serve", "x"} << QString() << true;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, server);
        QFETCH(bool, refused);
        const EntryArguments parsed = EntryArguments::parse(arguments);
        QCOMPARE(!parsed.error.isEmpty(), refused);
        QCOMPARE(parsed.serverUrl.value_or(QString()), server);
    }
};

QTEST_GUILESS_MAIN(TestEntryArguments)
#include "test_entry_arguments.moc"
