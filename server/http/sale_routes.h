#pragma once
// "/sales": recording a sale (repeatable under an Idempotency-Key), the history of a workshop, one sale's details
// and its notes.

struct RouteContext;

class SaleRoutes final {
public:
    static void install(const RouteContext& context);
};
