#pragma once
// Raised by a record reader that meets a missing required key or a value of the wrong JSON type; nothing is built.

#include <QString>
#include <stdexcept>

class JsonReadError final : public std::runtime_error {
public:
    explicit JsonReadError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
