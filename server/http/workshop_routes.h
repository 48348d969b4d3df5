#pragma once
// "/workshops": the caller's workshops, creating one, today's summary and the items of all its inventories.

struct RouteContext;

class WorkshopRoutes final {
public:
    static void install(const RouteContext& context);
};
