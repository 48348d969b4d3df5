// The machine's ceiling for durable commits: a loop of one-row SQLite transactions through the server's own database
// layer (WAL, synchronous=FULL, BEGIN IMMEDIATE), in a file in the given folder, so on the disk the server uses.
// Usage: server_commit_ceiling DIR [SECONDS]
#include "store/database.h"
#include "store/sql_statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: server_commit_ceiling DIR [SECONDS]\n");
        return 2;
    }
    const auto path = QDir(arguments[1]).filePath(QStringLiteral("commit-ceiling.db"));
    const double seconds = arguments.size() > 2 ? arguments[2].toDouble() : 5.0;
    QFile::remove(path);
    qint64 commits = 0;
    QElapsedTimer timer;
    {
        Database database(DatabaseUrl::sqliteFile(path));
        database.write([](QSqlDatabase& db) {
            SqlStatement(db, QStringLiteral("CREATE TABLE ceiling (id INTEGER PRIMARY KEY, value BIGINT NOT NULL)"))
                .exec();
        });
        timer.start();
        while (timer.elapsed() < seconds * 1000) {
            database.write([&](QSqlDatabase& db) {
                SqlStatement(db, QStringLiteral("INSERT INTO ceiling (value) VALUES (?)")).bind(commits).exec();
            });
            ++commits;
        }
    }
    std::printf("commits=%lld seconds=%.2f commits_per_second=%.1f\n", static_cast<long long>(commits),
                timer.elapsed() / 1000.0, commits * 1000.0 / timer.elapsed());
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    return 0;
}
