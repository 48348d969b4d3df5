#pragma once
// "/sales/{saleId}/returns": taking back some of a sale whose invoice is final, with its rectifying invoice
// (repeatable under an Idempotency-Key). The rectifying invoice's PDF is served with the invoices' (InvoiceRoutes).

struct RouteContext;

class ReturnRoutes final {
public:
    static void install(const RouteContext& context);
};
