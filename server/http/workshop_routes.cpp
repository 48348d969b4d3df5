#include "http/workshop_routes.h"

#include "auth/clock.h"
#include "http/closing_json.h"
#include "http/currency_codes.h"
#include "http/endpoints.h"
#include "http/item_listing.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "http/seller_fields.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/item_code_issues.h"
#include "store/item_store.h"
#include "store/local_day.h"
#include "store/sales_overview.h"
#include "store/workshop_store.h"

#include <QTimeZone>

namespace {

constexpr qint64 kMaxVatBasisPoints = 100 * 100;

WorkshopRecord readNewWorkshop(const nlohmann::json& body, const QString& defaultTimeZone, qint64 nowMs) {
    const JsonFields fields(body, "body");
    WorkshopRecord workshop;
    workshop.name = fields.name("name");
    workshop.currency = fields.text("currency");
    if (!CurrencyCodes::isKnown(workshop.currency)) {
        throw DomainError::invalid("Field 'currency' must be the ISO 4217 code of a currency in use, such as EUR");
    }
    workshop.vatBasisPoints = fields.money("vat");
    if (workshop.vatBasisPoints > kMaxVatBasisPoints) {
        throw DomainError::invalid("Field 'vat' must be a percentage between 0 and 100");
    }
    workshop.lowStockThreshold = fields.optionalInteger("low_stock_threshold", 0, 1'000'000'000)
                                     .value_or(WorkshopStore::kDefaultLowStockThreshold);
    workshop.timeZone = fields.optionalText("time_zone").value_or(defaultTimeZone);
    if (!QTimeZone(workshop.timeZone.toUtf8()).isValid()) {
        throw DomainError::invalid("Field 'time_zone' must be an IANA time zone such as Europe/Madrid");
    }
    workshop.createdAtMs = nowMs;
    // A workshop may be made before its seller identity is known; it can not issue invoices until it is given.
    if (body.contains("seller") && !body.at("seller").is_null()) {
        workshop.seller = SellerFields::identity(fields, "seller");
    }
    workshop.simplifiedInvoiceLimit = fields.has("simplified_invoice_limit")
                                          ? SellerFields::simplifiedInvoiceLimit(fields, "simplified_invoice_limit")
                                          : WorkshopStore::kSimplifiedInvoiceLimit;
    return workshop;
}

// What a PATCH changes: the seller identity (given whole), the simplified invoice limit, or both.
struct InvoicingChange {
    std::optional<SellerIdentity> seller;
    std::optional<qint64> simplifiedInvoiceLimit;
};

InvoicingChange readInvoicingChange(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    InvoicingChange change;
    if (fields.has("seller")) {
        change.seller = SellerFields::identity(fields, "seller");
    }
    if (fields.has("simplified_invoice_limit")) {
        change.simplifiedInvoiceLimit = SellerFields::simplifiedInvoiceLimit(fields, "simplified_invoice_limit");
    }
    if (!change.seller && !change.simplifiedInvoiceLimit) {
        throw DomainError::invalid("The body must hold 'seller', 'simplified_invoice_limit' or both");
    }
    return change;
}

} // namespace

void WorkshopRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const auto defaultTimeZone = context.defaultTimeZone;

    context.http.Get(
        "/api/v1/workshops",
        context.endpoints.guarded([&db](const httplib::Request&, httplib::Response& res, const AuthUser& user) {
            const auto workshops = db.read([&](QSqlDatabase& c) { return WorkshopStore(c).listForOwner(user.id); });
            JsonReply::send(res, 200, RecordJson::array(workshops, RecordJson::workshop));
        }));

    context.http.Post("/api/v1/workshops", context.endpoints.guarded([&db, &clock, defaultTimeZone](
                                                                         const httplib::Request& req,
                                                                         httplib::Response& res, const AuthUser& user) {
        const auto body = JsonFields::parseBody(req.body);
        const auto workshop = readNewWorkshop(body, defaultTimeZone, clock.nowMs());
        const auto created = db.write([&](QSqlDatabase& c) { return WorkshopStore(c).create(user.id, workshop); });
        JsonReply::send(res, 201, RecordJson::workshop(created));
    }));

    context.http.Patch(
        R"(/api/v1/workshops/([^/]+))",
        context.endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto workshopId = QString::fromStdString(req.matches[1]);
            const auto change = readInvoicingChange(JsonFields::parseBody(req.body));
            const auto updated = db.write([&](QSqlDatabase& c) {
                WorkshopStore workshops(c);
                workshops.requireOwned(workshopId, user.id);
                if (change.seller) {
                    workshops.setSeller(workshopId, *change.seller);
                }
                if (change.simplifiedInvoiceLimit) {
                    workshops.setSimplifiedInvoiceLimit(workshopId, *change.simplifiedInvoiceLimit);
                }
                return workshops.requireOwned(workshopId, user.id);
            });
            JsonReply::send(res, 200, RecordJson::workshop(updated));
        }));

    context.http.Get(R"(/api/v1/workshops/([^/]+)/summary)",
                     context.endpoints.guarded(
                         [&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
                             const auto workshopId = QString::fromStdString(req.matches[1]);
                             const auto summary = db.read([&](QSqlDatabase& c) {
                                 WorkshopStore workshops(c);
                                 const auto workshop = workshops.requireOwned(workshopId, user.id);
                                 const auto today = LocalDay::dateAt(clock.nowMs(), workshop.zone());
                                 const auto [from, until] = LocalDay::bounds(today, workshop.zone());
                                 return workshops.summary(workshop, from, until);
                             });
                             JsonReply::send(res, 200, RecordJson::summary(summary));
                         }));

    context.http.Get(
        R"(/api/v1/workshops/([^/]+)/overview)",
        context.endpoints.guarded(
            [&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
                const auto workshopId = QString::fromStdString(req.matches[1]);
                const QueryParams query(req);
                const auto name = query.value("period").value_or(QStringLiteral("day"));
                const auto period = SalesOverview::periodNamed(name);
                if (!period) {
                    throw DomainError::badRequest("Query parameter 'period' must be day, week or month");
                }
                const auto day = query.date("day");
                const auto answer = db.read([&](QSqlDatabase& c) {
                    const auto workshop = WorkshopStore(c).requireOwned(workshopId, user.id);
                    const auto [from, to] =
                        SalesOverview::span(*period, day.value_or(LocalDay::dateAt(clock.nowMs(), workshop.zone())));
                    return ClosingJson::overview(SalesOverview(c).of(workshop, from, to), name, workshop.currency);
                });
                JsonReply::send(res, 200, answer);
            }));

    context.http.Get(
        R"(/api/v1/workshops/([^/]+)/items)",
        context.endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto workshopId = QString::fromStdString(req.matches[1]);
            ItemListing::answer(
                req, res,
                [&](const QString& upc) {
                    return db.read([&](QSqlDatabase& c) {
                        WorkshopStore(c).requireOwned(workshopId, user.id);
                        return ItemStore(c).findInWorkshop(workshopId, upc);
                    });
                },
                [&](const QStringList& search, qint64 page) {
                    return db.read([&](QSqlDatabase& c) {
                        WorkshopStore(c).requireOwned(workshopId, user.id);
                        return ItemStore(c).pageOfWorkshop(workshopId, search, page);
                    });
                });
        }));

    context.http.Get(
        R"(/api/v1/workshops/([^/]+)/code-issues)",
        context.endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto workshopId = QString::fromStdString(req.matches[1]);
            const auto issues = db.read([&](QSqlDatabase& c) {
                WorkshopStore(c).requireOwned(workshopId, user.id);
                return ItemCodeIssues(c).ofWorkshop(workshopId);
            });
            JsonReply::send(res, 200, RecordJson::array(issues, RecordJson::codeIssue));
        }));
}
