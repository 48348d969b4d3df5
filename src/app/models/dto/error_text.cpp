#include "models/dto/error_text.h"

QString ErrorText::describe(const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    return message.isEmpty() ? QStringLiteral("Exception") : QStringLiteral("Exception: ") + message;
}
