#pragma once
// A command line that cannot be run as given; its text tells the operator what to change.

#include <stdexcept>

class UsageError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
