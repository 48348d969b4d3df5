#pragma once
// Where sending the billing records to the tax agency stands: an invoice with the state of its latest record
// (GET /invoices/{saleId}) and a workshop's seller as a whole (GET /workshops/{id}/aeat-status).

struct RouteContext;

class AeatRoutes final {
public:
    static void install(const RouteContext& context);
};
