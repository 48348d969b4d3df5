#pragma once
// What a page answers before it is left by any way out: back, home, or another section. A page holding work that
// leaving would throw away asks the person (a ConfirmationDialog) and answers false to stay; every other page lets
// it go at once.

#include <qcorotask.h>

class LeaveGuard {
public:
    // Awaited before the page goes; false keeps it (and everything around it) where it is.
    virtual QCoro::Task<bool> mayLeave() { co_return true; }

protected:
    LeaveGuard() = default;
    ~LeaveGuard() = default;
    LeaveGuard(const LeaveGuard&) = default;
    LeaveGuard& operator=(const LeaveGuard&) = default;
};
