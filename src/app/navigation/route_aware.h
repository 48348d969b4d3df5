#pragma once
// What a screen learns from the route observer about its own page: pushed, popped, covered by another page
// (didPushNext) and uncovered again (didPopNext).

class RouteAware {
public:
    virtual void didPush() {}
    virtual void didPop() {}
    virtual void didPushNext() {}
    virtual void didPopNext() {}

protected:
    RouteAware() = default;
    ~RouteAware() = default;
    RouteAware(const RouteAware&) = default;
    RouteAware& operator=(const RouteAware&) = default;
};
