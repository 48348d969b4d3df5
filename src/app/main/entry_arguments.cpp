#include "main/entry_arguments.h"

namespace {
const QString kServer = QStringLiteral("--server");
} // namespace

EntryArguments EntryArguments::parse(const QStringList& arguments) {
    EntryArguments result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == kServer) {
            if (i + 1 >= arguments.size()) {
                result.error =
                    QStringLiteral("--server needs a URL, for example --server https://pos.example.com/api/v1");
                return result;
            }
            result.serverUrl = arguments.at(++i);
        } else if (argument.startsWith(kServer + QLatin1Char('='))) {
            result.serverUrl = argument.mid(kServer.size() + 1);
        } else {
            result.error = QStringLiteral("unknown argument \"%1\" (the only option is --server URL)").arg(argument);
            return result;
        }
    }
    return result;
}
