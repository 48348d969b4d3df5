#include "http/cash_routes.h"

#include "auth/clock.h"
#include "http/closing_json.h"
#include "http/endpoints.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/route_context.h"
#include "invoice/closing_pdf_renderer.h"
#include "invoice/invoice_texts.h"
#include "store/cash_movement_store.h"
#include "store/closing_store.h"
#include "store/database.h"
#include "store/day_takings.h"
#include "store/domain_error.h"
#include "store/local_day.h"
#include "store/workshop_store.h"

#include <set>

namespace {

using Json = nlohmann::ordered_json;

constexpr qsizetype kMaxReasonLength = 200;
constexpr qint64 kMaxCount = 1'000'000;

NewCashMovement readMovement(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    NewCashMovement movement;
    movement.kind = fields.text("kind");
    if (!CashMovementStore::kinds().contains(movement.kind)) {
        throw DomainError::invalid("Field 'kind' must be one of " +
                                   CashMovementStore::kinds().join(QStringLiteral(", ")).toStdString());
    }
    if (movement.kind == CashMovementStore::drawerOpened()) {
        if (fields.has("amount") && !body.at("amount").is_null() && fields.money("amount") != 0) {
            throw DomainError::invalid("Field 'amount' must be 0 or absent when the drawer is opened by hand");
        }
        movement.reason = fields.optionalPrintedText("reason");
        return movement;
    }
    movement.amount = fields.money("amount");
    if (movement.amount == 0) {
        throw DomainError::invalid("Field 'amount' must be more than 0 for money put in or taken out");
    }
    movement.reason = fields.oneLine("reason", kMaxReasonLength);
    return movement;
}

std::vector<CashCount> readNotesAndCoins(const JsonFields& fields) {
    const std::string key = "counted_notes_and_coins";
    const auto& entries = fields.array(key);
    std::vector<CashCount> counts;
    std::set<qint64> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto entry = fields.element(entries, i, key);
        const CashCount count{entry.money("denomination"), entry.integer("count", 0, kMaxCount)};
        if (!EuroCash::isDenomination(count.denomination)) {
            throw DomainError::invalid("Field '" + entry.pathOf("denomination") +
                                       "' must be a euro note or coin: 500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5, 0.2,"
                                       " 0.1, 0.05, 0.02 or 0.01");
        }
        if (!seen.insert(count.denomination).second) {
            throw DomainError::invalid("Field '" + entry.pathOf("denomination") + "' is counted twice");
        }
        counts.push_back(count);
    }
    return counts;
}

NewClosing readClosing(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    NewClosing closing;
    closing.day = QDate::fromString(fields.text("day"), QStringLiteral("yyyy-MM-dd"));
    if (!closing.day.isValid()) {
        throw DomainError::invalid("Field 'day' must be a date written YYYY-MM-DD");
    }
    closing.openingFloat = fields.money("opening_float");
    const bool byAmount = fields.has("counted_cash") && !body.at("counted_cash").is_null();
    const bool byNotes = fields.has("counted_notes_and_coins") && !body.at("counted_notes_and_coins").is_null();
    if (byAmount == byNotes) {
        throw DomainError::invalid("The body must hold either 'counted_cash' (one amount) or 'counted_notes_and_coins'"
                                   " (how many of each note and coin), not both");
    }
    if (byAmount) {
        closing.countedCash = fields.money("counted_cash");
    } else {
        closing.countedNotesAndCoins = readNotesAndCoins(fields);
    }
    return closing;
}

// A day is closed once it has begun in the workshop's zone; its figures may still grow until it ends.
void requireBegun(const QDate& day, const WorkshopRecord& workshop, qint64 nowMs, const std::string& field) {
    const auto today = LocalDay::dateAt(nowMs, workshop.zone());
    if (day > today) {
        throw DomainError::invalid(field + " (" + day.toString(Qt::ISODate).toStdString() + ") is after today (" +
                                   today.toString(Qt::ISODate).toStdString() + ") in the workshop's time zone");
    }
}

QDate queryDay(const QueryParams& query, const WorkshopRecord& workshop, qint64 nowMs) {
    const auto day = query.date("day").value_or(LocalDay::dateAt(nowMs, workshop.zone()));
    if (day > LocalDay::dateAt(nowMs, workshop.zone())) {
        throw DomainError::badRequest("Query parameter 'day' is after today in the workshop's time zone");
    }
    return day;
}

QDate pathDay(const httplib::Request& req) {
    const auto day = QDate::fromString(QString::fromStdString(req.matches[2]), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) {
        throw DomainError::notFound("Closing");
    }
    return day;
}

QString workshopIdOf(const httplib::Request& req) {
    return QString::fromStdString(req.matches[1]);
}

} // namespace

void CashRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const auto& endpoints = context.endpoints;
    const std::string movements = R"(/api/v1/workshops/([^/]+)/cash-movements)";
    const std::string closings = R"(/api/v1/workshops/([^/]+)/closings)";
    const std::string closing = R"(/api/v1/workshops/([^/]+)/closings/([^/]+))";

    context.http.Post(movements, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                                 const AuthUser& user) {
        const auto movement = readMovement(JsonFields::parseBody(req.body));
        const auto [stored, zone] = db.write([&](QSqlDatabase& c) {
            const auto workshop = WorkshopStore(c).requireOwned(workshopIdOf(req), user.id);
            const qint64 now = clock.nowMs();
            // Money moved after the count would make the closing wrong; opening the drawer moves none.
            if (movement.kind != CashMovementStore::drawerOpened()) {
                ClosingStore(c).requireOpen(workshop, LocalDay::dateAt(now, workshop.zone()));
            }
            return std::make_pair(CashMovementStore(c).record(workshop, movement, user.id, now), workshop.zone());
        });
        JsonReply::send(res, 201, ClosingJson::movement(stored, zone));
    }));

    context.http.Get(movements, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                                const AuthUser& user) {
        const QueryParams query(req);
        const auto answer = db.read([&](QSqlDatabase& c) {
            const auto workshop = WorkshopStore(c).requireOwned(workshopIdOf(req), user.id);
            const auto [from, until] = LocalDay::bounds(queryDay(query, workshop, clock.nowMs()), workshop.zone());
            const auto zone = workshop.zone();
            Json list = Json::array();
            for (const auto& movement : CashMovementStore(c).between(workshop, from, until)) {
                list.push_back(ClosingJson::movement(movement, zone));
            }
            return list;
        });
        JsonReply::send(res, 200, answer);
    }));

    context.http.Get(
        R"(/api/v1/workshops/([^/]+)/closing-preview)",
        endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const QueryParams query(req);
            const auto openingFloat = query.money("opening_float").value_or(0);
            const auto answer = db.read([&](QSqlDatabase& c) {
                const auto workshop = WorkshopStore(c).requireOwned(workshopIdOf(req), user.id);
                const auto day = queryDay(query, workshop, clock.nowMs());
                const auto closed = ClosingStore(c).find(workshop, day);
                return ClosingJson::preview(workshop.id, workshop.currency, DayTakings(c).of(workshop, day),
                                            openingFloat, closed ? std::optional(closed->id) : std::nullopt);
            });
            JsonReply::send(res, 200, answer);
        }));

    context.http.Post(closings, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                                const AuthUser& user) {
        const auto newClosing = readClosing(JsonFields::parseBody(req.body));
        const auto answer = db.write([&](QSqlDatabase& c) {
            const auto workshop = WorkshopStore(c).requireOwned(workshopIdOf(req), user.id);
            const qint64 now = clock.nowMs();
            requireBegun(newClosing.day, workshop, now, "Field 'day'");
            if (newClosing.countedNotesAndCoins && workshop.currency != QLatin1String("EUR")) {
                throw DomainError::invalid("Field 'counted_notes_and_coins' counts euros; this workshop sells in " +
                                           workshop.currency.toStdString() + ": give 'counted_cash'");
            }
            const auto figures = DayTakings(c).of(workshop, newClosing.day);
            return ClosingJson::closing(ClosingStore(c).create(workshop, newClosing, figures, user.id, now),
                                        workshop.zone());
        });
        JsonReply::send(res, 201, answer);
    }));

    context.http.Get(
        closing, endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto day = pathDay(req);
            const auto answer = db.read([&](QSqlDatabase& c) {
                const auto workshop = WorkshopStore(c).requireOwned(workshopIdOf(req), user.id);
                const auto stored = ClosingStore(c).find(workshop, day);
                if (!stored) {
                    throw DomainError::notFound("Closing");
                }
                return ClosingJson::closing(*stored, workshop.zone());
            });
            JsonReply::send(res, 200, answer);
        }));

    // A closing is one page of text: rendered on the request's thread, after its transaction has ended.
    context.http.Get(closing + "/pdf", endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res,
                                                               const AuthUser& user) {
        const auto day = pathDay(req);
        const auto [stored, workshop] = db.read([&](QSqlDatabase& c) {
            const auto owned = WorkshopStore(c).requireOwned(workshopIdOf(req), user.id);
            auto found = ClosingStore(c).find(owned, day);
            if (!found) {
                throw DomainError::notFound("Closing");
            }
            return std::make_pair(std::move(*found), owned);
        });
        const auto language = InvoiceTexts::languageFor(req.get_header_value("Accept-Language"));
        const auto document = ClosingPdfRenderer::render(stored, workshop, language);
        res.status = 200;
        res.set_content(document.constData(), static_cast<std::size_t>(document.size()), "application/pdf");
    }));
}
