#pragma once
// How an error describes itself where it is shown or logged: "Exception: " and its message, or "Exception".

#include <QString>
#include <exception>

class ErrorText final {
public:
    static QString describe(const std::exception& error);
};
