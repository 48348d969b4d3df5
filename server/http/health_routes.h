#pragma once
// "/health": whether this server can reach its database, for service managers and load balancers; needs no token.

struct RouteContext;

class HealthRoutes final {
public:
    static void install(const RouteContext& context);
};
