#pragma once
// "/clients": a workshop's clients by page, adding a batch, and the catalogs of the client form (states, payment
// methods, postal-code lookup).

struct RouteContext;

class ClientRoutes final {
public:
    static void install(const RouteContext& context);
};
