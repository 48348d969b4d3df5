#pragma once
// The text a failed backend answer is reported with: a coded refusal said in the user's language, else the "message"
// or "error" string of its JSON body, otherwise "HTTP {code}", or "HTTP {code}: {body}" when the body cannot be read
// that way.

#include <QString>

class ErrorAnswer final {
public:
    ErrorAnswer() = delete;

    enum class Body { anyJson, objectOnly };

    // With `objectOnly`, a body that is JSON but not an object counts as unreadable.
    static QString message(int statusCode, const QString& bodyText, Body body = Body::anyJson);
};
