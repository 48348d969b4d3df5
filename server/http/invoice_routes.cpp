#include "http/invoice_routes.h"

#include "auth/clock.h"
#include "http/endpoints.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "invoice/invoice_book.h"
#include "invoice/invoice_pdf_service.h"
#include "invoice/invoice_texts.h"
#include "store/applied_operations.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

namespace {

QString readStatus(const nlohmann::json& body) {
    const auto status = JsonFields(body, "body").text("status");
    if (status != SaleCodes::invoiceFinal() && status != SaleCodes::invoicePreliminary()) {
        throw DomainError::invalid("Field 'status' must be FINAL or PRELIMINAR");
    }
    return status;
}

} // namespace

void InvoiceRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const auto& endpoints = context.endpoints;
    const std::string invoice = R"(/api/v1/invoices/([^/]+))";
    const std::string pdf = R"(/api/v1/invoices/([^/]+)/pdf)";

    context.http.Post(invoice, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                               const AuthUser& user) {
        const auto saleId = QString::fromStdString(req.matches[1]);
        const auto type = QueryParams(req).value("invoiceType").value_or(SaleCodes::invoiceStandard());
        if (type != SaleCodes::invoiceStandard()) {
            throw DomainError::badRequest("Query parameter 'invoiceType' must be STANDARD");
        }
        const auto created = db.write([&](QSqlDatabase& c) {
            return InvoiceBook(c, clock.nowMs()).createPreliminary(SaleStore(c).requireOwned(saleId, user.id));
        });
        JsonReply::send(res, 201, RecordJson::invoice(created));
    }));

    context.http.Patch(invoice, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                                const AuthUser& user) {
        const auto saleId = QString::fromStdString(req.matches[1]);
        const auto status = readStatus(JsonFields::parseBody(req.body));
        const auto operation = Endpoints::operationKey(req);
        const auto updated = db.write([&](QSqlDatabase& c) {
            const auto sale = SaleStore(c).requireOwned(saleId, user.id);
            const auto workshop = WorkshopStore(c).requireOwned(sale.workshopId, user.id);
            const qint64 now = clock.nowMs();
            // The change moves stock: under an Idempotency-Key it is remembered for ever, and a repeat after the
            // key's record of answers was purged answers the invoice as it is now and moves nothing.
            if (operation) {
                if (AppliedOperations(c).earlier(user.id, *operation)) {
                    if (auto invoice = InvoiceBook(c, now).forSale(sale.id)) {
                        return std::move(*invoice);
                    }
                    throw DomainError::notFound("Invoice");
                }
                // A sale kept under this key was another request: refused (422).
                SaleStore(c).earlier(user.id, *operation);
            }
            StockLedger ledger(c, user.id, now);
            auto invoice = InvoiceBook(c, now).setStatus(sale, workshop, status, ledger);
            if (operation) {
                AppliedOperations(c).remember(user.id, *operation, {sale.id, {}}, now);
            }
            return invoice;
        });
        JsonReply::send(res, 200, RecordJson::invoice(updated));
    }));

    // The document is rendered after the data was read, outside any transaction (InvoicePdfService).
    const InvoicePdfService pdfs(db, clock, {context.pdfRenderSlots, context.pdfRenderWait, context.pdfRenderLimit});
    const auto answer = [](httplib::Response& res, const QByteArray& document) {
        res.status = 200;
        res.set_content(document.constData(), static_cast<std::size_t>(document.size()), "application/pdf");
    };
    context.http.Get(pdf, endpoints.guarded([pdfs, answer](const httplib::Request& req, httplib::Response& res,
                                                           const AuthUser& user) {
        const auto language = InvoiceTexts::languageFor(req.get_header_value("Accept-Language"));
        answer(res, pdfs.current(QString::fromStdString(req.matches[1]), user.id, language));
    }));
    // A return's rectifying invoice, rendered as the invoices are and sharing their turns.
    context.http.Get(
        R"(/api/v1/returns/([^/]+)/pdf)",
        endpoints.guarded([pdfs, answer](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto language = InvoiceTexts::languageFor(req.get_header_value("Accept-Language"));
            answer(res, pdfs.rectifying(QString::fromStdString(req.matches[1]), user.id, language));
        }));
    context.http.Post(pdf, endpoints.guardedRepeatable([pdfs, answer](const httplib::Request& req,
                                                                      httplib::Response& res, const AuthUser& user) {
        const auto language = InvoiceTexts::languageFor(req.get_header_value("Accept-Language"));
        answer(res, pdfs.generate(QString::fromStdString(req.matches[1]), user.id, language));
    }));
}
