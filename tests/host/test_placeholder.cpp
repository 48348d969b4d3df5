#include <QTest>
class TestPlaceholder : public QObject {
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
};
QTEST_GUILESS_MAIN(TestPlaceholder)
#include "test_placeholder.moc"
