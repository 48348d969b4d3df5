#include "main/app_error_handler.h"

#include <QString>
#include <cstdio>

namespace {

void report(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = qFormatLogMessage(type, context, message);
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

} // namespace

void AppErrorHandler::install() {
    qInstallMessageHandler(report);
}
