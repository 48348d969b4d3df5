#include "http/sale_routes.h"

#include "auth/clock.h"
#include "http/endpoints.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "http/wire_time.h"
#include "invoice/invoice_book.h"
#include "invoice/return_book.h"
#include "store/applied_operations.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kMaxQuantity = StockLedger::kMaxQuantity;
// A till's sale has a few lines; the bound, with that on the length of item names, keeps its invoice quick to render.
constexpr std::size_t kMaxSaleLines = 200;

std::optional<QString> checkedCode(const std::string& key, const std::optional<QString>& code,
                                   const QStringList& codes) {
    if (code && !codes.contains(*code)) {
        throw DomainError::invalid("Field '" + key + "' must be one of " +
                                   codes.join(QStringLiteral(", ")).toStdString());
    }
    return code;
}

NewSale readNewSale(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    NewSale sale;
    sale.clientId = fields.optionalText("client_id");
    sale.workshopId = fields.text("workshop_id");
    sale.status = *checkedCode("status", fields.text("status"), SaleCodes::saleStatuses());
    sale.paymentMethod =
        checkedCode("payment_method", fields.optionalText("payment_method"), SaleCodes::paymentMethods());
    sale.notes = fields.optionalPrintedText("notes");
    const auto& lines = fields.array("sale_items");
    if (lines.empty() || lines.size() > kMaxSaleLines) {
        throw DomainError::invalid("Field 'sale_items' must hold 1 to " + std::to_string(kMaxSaleLines) + " lines");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = fields.element(lines, i, "sale_items");
        sale.lines.push_back({line.text("item_id"), line.money("price"),
                              line.has("discount") ? line.money("discount") : 0,
                              line.integer("quantity", 1, kMaxQuantity)});
    }
    if (fields.has("cash_tendered") && !body.at("cash_tendered").is_null()) {
        if (sale.paymentMethod != SaleCodes::cash()) {
            throw DomainError::invalid("Field 'cash_tendered' is only for sales paid with payment_method CASH");
        }
        sale.cashTendered = fields.money("cash_tendered");
    }
    return sale;
}

// "Tallyvane-Recorded-Offline: 1": the till took the payment while it could not reach the server. Not part of the
// request's digest, so a sale first sent without it and repeated with it is one request.
bool recordedOffline(const httplib::Request& req) {
    constexpr const char* kHeader = "Tallyvane-Recorded-Offline";
    if (!req.has_header(kHeader)) {
        return false;
    }
    const auto value = req.get_header_value(kHeader);
    if (value != "0" && value != "1") {
        throw DomainError::badRequest("The Tallyvane-Recorded-Offline header must be 1 or 0");
    }
    return value == "1";
}

// Stock leaves the inventory with the final invoice, which a paid sale gets at once. A sale paid while the till was
// offline is a fact: it takes its stock even below zero, and is then marked for review with that stock.
SaleRecord recordSale(QSqlDatabase& db, const NewSale& newSale, const QString& userId, qint64 nowMs,
                      const std::optional<OperationKey>& operation, bool offline) {
    const auto workshop = WorkshopStore(db).requireOwned(newSale.workshopId, userId);
    auto sale = SaleStore(db).create(workshop, newSale, userId, nowMs, operation);
    if (sale.status == SaleCodes::paid()) {
        StockLedger ledger(db, userId, nowMs, offline ? StockLedger::Floor::None : StockLedger::Floor::Zero);
        InvoiceBook(db, nowMs).issuePaid(sale, workshop, ledger);
        if (ledger.leftStockBelowZero()) {
            SaleStore(db).markForReview(sale.id);
            sale.needsReview = true;
        }
    }
    return sale;
}

std::optional<QString> readStatus(const QueryParams& query, const std::string& key) {
    const auto status = query.value(key);
    if (!status || status->isEmpty()) {
        return std::nullopt;
    }
    if (!SaleCodes::saleStatuses().contains(*status)) {
        throw DomainError::badRequest("Query parameter '" + key + "' must be a sale status");
    }
    return status;
}

// The notes are printed on the invoice: while it is final they say what was issued under its number.
void requireNotesOpen(const std::optional<InvoiceRecord>& invoice) {
    if (invoice && invoice->status == SaleCodes::invoiceFinal()) {
        const auto number = invoice->numberText.value_or(QString()).toStdString();
        throw DomainError::conflict("The notes are part of invoice " + number +
                                    ", which is issued and can not change; turn it back to preliminary (which cancels"
                                    " it) to change them, and make it final again under a new number")
            .withCode("invoice_notes_fixed", {{"number", number}});
    }
}

Json saleDetails(QSqlDatabase& db, const QString& saleId, const QString& userId, qint64 nowMs) {
    const auto sale = SaleStore(db).requireOwned(saleId, userId);
    const auto workshop = WorkshopStore(db).requireOwned(sale.workshopId, userId);
    const auto invoice = InvoiceBook(db, nowMs).forSale(sale.id);
    Json json;
    json["sale"] = RecordJson::sale(sale);
    json["items"] = RecordJson::array(SaleStore(db).lines(sale.id), RecordJson::saleLine);
    json["invoices"] = invoice ? Json::array({RecordJson::invoice(*invoice)}) : Json::array();
    json["date"] = WireTime::local(sale.createdAtMs, workshop.zone());
    json["client_name"] = RecordJson::text(sale.clientName);
    json["returns"] = RecordJson::array(ReturnBook(db, nowMs).ofSale(sale), RecordJson::saleReturn);
    return json;
}

} // namespace

void SaleRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const auto& endpoints = context.endpoints;

    context.http.Post("/api/v1/sales", endpoints.guarded([&db, &clock](const httplib::Request& req,
                                                                       httplib::Response& res, const AuthUser& user) {
        const auto newSale = readNewSale(JsonFields::parseBody(req.body));
        const bool offline = recordedOffline(req);
        const auto operation = Endpoints::operationKey(req);
        const auto sale = db.write([&](QSqlDatabase& c) {
            // A repeat whose record of answers was already purged: the sale it recorded, as it is now.
            if (operation) {
                if (auto earlier = SaleStore(c).earlier(user.id, *operation)) {
                    return std::move(*earlier);
                }
                // A stock change kept under this key was another request: refused (422).
                AppliedOperations(c).earlier(user.id, *operation);
            }
            return recordSale(c, newSale, user.id, clock.nowMs(), operation, offline);
        });
        JsonReply::send(res, 201, RecordJson::sale(sale));
    }));

    context.http.Get("/api/v1/sales", endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res,
                                                              const AuthUser& user) {
        const QueryParams query(req);
        const auto workshopId = query.required("workshop_id");
        const auto page = query.page();
        SaleFilter filter;
        filter.fromDay = query.date("date_from");
        filter.toDay = query.date("date_to");
        filter.status = readStatus(query, "status");
        filter.statusNot = readStatus(query, "status_not");
        filter.search = query.searchWords();
        const auto [sales, zone] = db.read([&](QSqlDatabase& c) {
            const auto workshop = WorkshopStore(c).requireOwned(workshopId, user.id);
            return std::make_pair(SaleStore(c).list(workshop, filter, page), workshop.zone());
        });
        JsonReply::send(res, 200, RecordJson::page(sales, [&zone](const SaleListRow& row) {
                            return RecordJson::saleRow(row, zone);
                        }));
    }));

    context.http.Get(
        R"(/api/v1/sales/([^/]+))",
        endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto saleId = QString::fromStdString(req.matches[1]);
            JsonReply::send(res, 200,
                            db.read([&](QSqlDatabase& c) { return saleDetails(c, saleId, user.id, clock.nowMs()); }));
        }));

    context.http.Patch(
        R"(/api/v1/sales/([^/]+))",
        endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto saleId = QString::fromStdString(req.matches[1]);
            const auto body = JsonFields::parseBody(req.body);
            const JsonFields fields(body, "body");
            if (!fields.has("notes")) {
                throw DomainError::invalid("Field 'notes' is required (null clears the notes)");
            }
            const auto notes = fields.optionalPrintedText("notes");
            const auto sale = db.write([&](QSqlDatabase& c) {
                auto stored = SaleStore(c).requireOwned(saleId, user.id);
                requireNotesOpen(InvoiceBook(c, clock.nowMs()).forSale(saleId));
                SaleStore(c).setNotes(saleId, notes);
                stored.notes = notes;
                return stored;
            });
            JsonReply::send(res, 200, RecordJson::sale(sale));
        }));
}
