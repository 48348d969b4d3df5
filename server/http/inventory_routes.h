#pragma once
// "/inventories": a workshop's inventories, creating one, its items (by page or UPC), new items, purchase deltas
// and the stock review.

struct RouteContext;

class InventoryRoutes final {
public:
    static void install(const RouteContext& context);
};
