// The search text as it goes to the backend: trimmed, and cut to the length and number of words it accepts.

#include "services/api/search_query.h"

#include <QTest>

class SearchQueryTest final : public QObject {
    Q_OBJECT

private slots:
    void textSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blank is no search") << QStringLiteral("  \t") << QString();
        QTest::newRow("nor is a text without a word") << QStringLiteral(" - / . ") << QString();
        QTest::newRow("trimmed") << QStringLiteral("  bujía ngk ") << QStringLiteral("bujía ngk");
        QTest::newRow("eight words stay") << QStringLiteral("a b c d e f g h") << QStringLiteral("a b c d e f g h");
        QTest::newRow("a ninth word goes")
            << QStringLiteral("a b c d e f g h i j") << QStringLiteral("a b c d e f g h");
        QTest::newRow("words split at anything but letters and digits")
            << QStringLiteral("ngk-br6es 1/2 a.b.c.d.e") << QStringLiteral("ngk-br6es 1/2 a.b.c.d");
        QTest::newRow("at most 200 characters") << QString(250, QLatin1Char('x')) << QString(200, QLatin1Char('x'));
    }

    void textSent() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(SearchQuery::text(typed), sent);
        QueryParameters query;
        SearchQuery::addTo(query, typed);
        QCOMPARE(query.isEmpty(), sent.isEmpty());
    }
};

QTEST_APPLESS_MAIN(SearchQueryTest)
#include "test_search_query.moc"
