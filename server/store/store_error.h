#pragma once
// A failure of the database itself (driver, SQL, lock): the request cannot be served and nothing was changed.

#include <stdexcept>
#include <string>

class StoreError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
