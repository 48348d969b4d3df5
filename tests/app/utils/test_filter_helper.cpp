#include "utils/helpers/filter_helper.h"

#include <QTest>

namespace {

struct Row {
    QString name;
    std::optional<QString> phone;
};

using Filter = FilterHelper<Row>;

const QList<Row> rows{
    {QStringLiteral("Ana Gómez"), QStringLiteral("600 111 222")},
    {QStringLiteral("ANAÏS"), std::nullopt},
    {QStringLiteral("Bruno"), QStringLiteral("-")},
};

QStringList namesOf(const QList<Row>& kept) {
    QStringList names;
    for (const Row& row : kept)
        names.append(row.name);
    return names;
}

} // namespace

class TestFilterHelper final : public QObject {
    Q_OBJECT

private slots:
    void multiFieldFilter_data() {
        QTest::addColumn<std::optional<QString>>("query");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("no query keeps all") << std::optional<QString>() << QStringList{"Ana Gómez", "ANAÏS", "Bruno"};
        QTest::newRow("empty query keeps all")
            << std::optional<QString>("") << QStringList{"Ana Gómez", "ANAÏS", "Bruno"};
        QTest::newRow("capitals match any case") << std::optional<QString>("ANA") << QStringList{"Ana Gómez", "ANAÏS"};
        QTest::newRow("accented capitals") << std::optional<QString>("GÓM") << QStringList{"Ana Gómez"};
        QTest::newRow("accents do not count") << std::optional<QString>("gomez") << QStringList{"Ana Gómez"};
        QTest::newRow("nor in the query") << std::optional<QString>("ANAÍS") << QStringList{"ANAÏS"};
        QTest::newRow("a trailing space is kept") << std::optional<QString>("ana ") << QStringList{"Ana Gómez"};
        QTest::newRow("second field matches") << std::optional<QString>("111") << QStringList{"Ana Gómez"};
        QTest::newRow("absent value never matches") << std::optional<QString>("-") << QStringList{"Bruno"};
        QTest::newRow("nothing") << std::optional<QString>("zz") << QStringList{};
    }
    void multiFieldFilter() {
        QFETCH(std::optional<QString>, query);
        QFETCH(QStringList, kept);
        const Filter::Predicate predicate = Filter::createMultiFieldPredicate(
            {[](const Row& row) { return std::optional(row.name); }, {}, [](const Row& row) { return row.phone; }});
        QCOMPARE(namesOf(Filter::applyFilter(rows, query, predicate)), kept);
    }
};

QTEST_APPLESS_MAIN(TestFilterHelper)
#include "test_filter_helper.moc"
