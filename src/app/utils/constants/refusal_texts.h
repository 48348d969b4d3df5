#pragma once
// What the server's coded refusals say to the person at the till, in the current language. The server's own message
// is English and meant for logs; a refusal it gives a code for is said from here instead (the codes are listed with
// the contract's Error schema).

#include <QHash>
#include <QString>

#include <optional>

class RefusalTexts final {
public:
    RefusalTexts() = delete;

    using Params = QHash<QString, QString>;

    // None for a code this till does not know: the caller keeps the server's message.
    static std::optional<QString> forCode(const QString& code, const Params& params);
};
