#pragma once
// Reports an error raised inside a domain service operation (a record reader that fails, a body of the wrong
// kind) as the generic failure message with the error's own text as detail.

#include <QString>

#include <exception>

class ServiceFailure final {
public:
    ServiceFailure() = delete;

    static void showError(const QString& action, const QString& entity, const std::exception& error);
};
