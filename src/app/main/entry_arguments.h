#pragma once
// The command line the host hands to the application: only `--server URL` (or `--server=URL`) is understood.

#include <QString>
#include <QStringList>
#include <optional>

struct EntryArguments {
    std::optional<QString> serverUrl;
    // Empty when the arguments were understood; otherwise one line saying what is wrong.
    QString error;

    static EntryArguments parse(const QStringList& arguments);
};
