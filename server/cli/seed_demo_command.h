#pragma once
// "tallyvane-server seed-demo": makes a demo account ready to use. The user is created or given a new password; a
// user without a workshop also gets the demo workshop, its stock, clients and recent sales, so that running it again
// never duplicates anything. A demo workshop made before invoices needed a seller identity is given the demo's.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

struct WorkshopRecord;

class SeedDemoCommand final {
public:
    static QString help();
    // Returns the process exit code; throws UsageError for a bad command line.
    static int run(const QStringList& arguments);

private:
    // False when the user already has a workshop; nothing but a missing demo seller is written then.
    static bool seed(QSqlDatabase& db, const QString& userId, qint64 nowMs);
    static void giveDemoSeller(QSqlDatabase& db, const std::vector<WorkshopRecord>& workshops, qint64 nowMs);
    static void recordSales(QSqlDatabase& db, const WorkshopRecord& workshop, const std::vector<QString>& clientIds,
                            const QString& userId, const std::vector<qint64>& instants);
};
