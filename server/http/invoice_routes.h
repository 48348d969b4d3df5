#pragma once
// "/invoices/{saleId}": creating a sale's preliminary invoice, switching it between final and preliminary, and
// its PDF; "/returns/{returnId}/pdf", the PDF of a return's rectifying invoice, from the same renders.

struct RouteContext;

class InvoiceRoutes final {
public:
    static void install(const RouteContext& context);
};
