#include "cli/storage_options.h"

#include "cli/usage_error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

QString StorageOptions::defaultDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

StorageOptions StorageOptions::resolve(const ArgumentList& arguments) {
    StorageOptions options;
    options.dataDir = QDir(arguments.value(QStringLiteral("data")).value_or(defaultDataDir())).absolutePath();
    if (!QDir(options.dataDir).exists()) {
        if (!QDir().mkpath(options.dataDir)) {
            throw std::runtime_error("cannot create the data folder " + options.dataDir.toStdString());
        }
        QFile::setPermissions(options.dataDir,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (const auto db = arguments.value(QStringLiteral("db"))) {
        const auto url = DatabaseUrl::parse(*db);
        if (!url) {
            throw UsageError("--db must be sqlite:PATH or postgres:CONNINFO, not '" + db->toStdString() + "'");
        }
        options.database = *url;
    } else {
        options.database = DatabaseUrl::sqliteFile(QDir(options.dataDir).filePath(QStringLiteral("tallyvane.db")));
    }
    options.tokenSecretPath = QDir(options.dataDir).filePath(QStringLiteral("token-secret"));
    return options;
}
