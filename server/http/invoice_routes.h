#pragma once
// "/invoices/{saleId}": creating a sale's preliminary invoice, switching it between final and preliminary, and
// its PDF.

struct RouteContext;

class InvoiceRoutes final {
public:
    static void install(const RouteContext& context);
};
