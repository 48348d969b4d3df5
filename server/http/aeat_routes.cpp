#include "http/aeat_routes.h"

#include "aeat/aeat_submissions.h"
#include "auth/clock.h"
#include "http/endpoints.h"
#include "http/json_reply.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "http/wire_time.h"
#include "invoice/invoice_book.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_store.h"
#include "store/workshop_store.h"

namespace {

using Json = RecordJson::Json;

Json time(const std::optional<qint64>& ms) {
    return ms ? Json(WireTime::utc(*ms)) : Json(nullptr);
}

Json invoiceWithState(const InvoiceRecord& invoice, const std::optional<AeatRecordState>& state) {
    auto json = RecordJson::invoice(invoice);
    json["aeat_state"] = state ? Json(state->state.toStdString()) : Json(nullptr);
    json["aeat_record_kind"] = state ? Json(state->kind.toStdString()) : Json(nullptr);
    json["aeat_error_code"] = RecordJson::text(state ? state->errorCode : std::nullopt);
    json["aeat_error_text"] = RecordJson::text(state ? state->errorText : std::nullopt);
    json["aeat_sent_at"] = time(state ? state->sentAtMs : std::nullopt);
    json["aeat_answered_at"] = time(state ? state->answeredAtMs : std::nullopt);
    return json;
}

Json sellerStatus(bool sending, const std::optional<QString>& sellerTaxId, const AeatSellerStatus& status) {
    Json json;
    json["sending"] = sending;
    json["seller_tax_id"] = RecordJson::text(sellerTaxId);
    json["records_waiting"] = status.waiting;
    json["records_refused"] = status.refused;
    const auto& last = status.lastBatch;
    json["last_batch_at"] = time(last ? std::optional(last->sentAtMs) : std::nullopt);
    json["last_batch_outcome"] = last ? Json(last->outcome.toStdString()) : Json(nullptr);
    json["last_error"] = RecordJson::text(last ? last->error : std::nullopt);
    return json;
}

} // namespace

void AeatRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const bool sending = context.aeatSending;

    context.http.Get(R"(/api/v1/invoices/([^/]+))", context.endpoints.guarded([&db, &clock](const httplib::Request& req,
                                                                                            httplib::Response& res,
                                                                                            const AuthUser& user) {
        const auto saleId = QString::fromStdString(req.matches[1]);
        const auto json = db.read([&](QSqlDatabase& c) {
            const auto sale = SaleStore(c).requireOwned(saleId, user.id);
            const auto invoice = InvoiceBook(c, clock.nowMs()).forSale(sale.id);
            if (!invoice) {
                throw DomainError::notFound("Invoice");
            }
            const auto state = invoice->issueId ? AeatSubmissions(c).forIssue(*invoice->issueId) : std::nullopt;
            return invoiceWithState(*invoice, state);
        });
        JsonReply::send(res, 200, json);
    }));

    context.http.Get(R"(/api/v1/workshops/([^/]+)/aeat-status)",
                     context.endpoints.guarded(
                         [&db, sending](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
                             const auto workshopId = QString::fromStdString(req.matches[1]);
                             const auto json = db.read([&](QSqlDatabase& c) {
                                 const auto taxId = WorkshopStore(c).requireOwned(workshopId, user.id).seller.taxId;
                                 return sellerStatus(sending, taxId,
                                                     taxId ? AeatSubmissions(c).status(*taxId) : AeatSellerStatus{});
                             });
                             JsonReply::send(res, 200, json);
                         }));
}
