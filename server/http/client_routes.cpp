#include "http/client_routes.h"

#include "auth/clock.h"
#include "http/endpoints.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "store/client_store.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_codes.h"
#include "store/spain_catalog.h"
#include "store/workshop_store.h"

#include <QSet>

namespace {

using Json = nlohmann::ordered_json;

ClientRecord readClient(const JsonFields& fields) {
    fields.optionalText("id"); // the application's temporary id: checked for its type, then replaced
    ClientRecord client;
    client.name = fields.name("name");
    client.workshopId = fields.text("workshop_id");
    client.email = fields.optionalPrintedText("email");
    client.phone = fields.optionalPrintedText("phone");
    client.paymentMethod = fields.optionalText("payment_method");
    if (client.paymentMethod && !SaleCodes::paymentMethods().contains(*client.paymentMethod)) {
        throw DomainError::invalid("Field '" + fields.pathOf("payment_method") + "' must be one of " +
                                   SaleCodes::paymentMethods().join(QStringLiteral(", ")).toStdString() + " or null");
    }
    client.tin = fields.optionalPrintedText("tin").value_or(QString());
    client.bin = fields.optionalPrintedText("bin");
    client.streetLine1 = fields.optionalPrintedText("street_line1");
    client.streetLine2 = fields.optionalPrintedText("street_line2");
    client.city = fields.optionalPrintedText("city");
    client.state = fields.optionalPrintedText("state");
    client.countryCode = fields.optionalPrintedText("country_code");
    client.postalCode = fields.optionalPrintedText("postal_code");
    return client;
}

std::vector<ClientRecord> readClients(const nlohmann::json& body) {
    const auto& array = JsonFields::asArray(body, "body");
    std::vector<ClientRecord> clients;
    for (std::size_t i = 0; i < array.size(); ++i) {
        clients.push_back(readClient(JsonFields(array[i], "clients[" + std::to_string(i) + "]")));
    }
    return clients;
}

Json option(const QString& value, const QString& label) {
    Json json;
    json["value"] = value.toStdString();
    json["label"] = label.toStdString();
    return json;
}

Json dataOf(Json value) {
    Json json;
    json["data"] = std::move(value);
    return json;
}

} // namespace

void ClientRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const auto& endpoints = context.endpoints;

    context.http.Get("/api/v1/clients", endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res,
                                                                const AuthUser& user) {
        const QueryParams query(req);
        const auto workshopId = query.required("workshop_id");
        const auto page = query.page();
        const auto search = query.searchWords();
        const auto clients = db.read([&](QSqlDatabase& c) {
            WorkshopStore(c).requireOwned(workshopId, user.id);
            return ClientStore(c).pageOfWorkshop(workshopId, search, page);
        });
        JsonReply::send(res, 200, RecordJson::page(clients, RecordJson::client));
    }));

    context.http.Post("/api/v1/clients", endpoints.guarded([&db, &clock](const httplib::Request& req,
                                                                         httplib::Response& res, const AuthUser& user) {
        const auto clients = readClients(JsonFields::parseBody(req.body));
        const auto created = db.write([&](QSqlDatabase& c) {
            QSet<QString> checked;
            for (const auto& client : clients) {
                if (!checked.contains(client.workshopId)) {
                    WorkshopStore(c).requireOwned(client.workshopId, user.id);
                    checked.insert(client.workshopId);
                }
            }
            return ClientStore(c).create(clients, clock.nowMs());
        });
        JsonReply::send(res, 201, RecordJson::array(created, RecordJson::client));
    }));

    context.http.Get("/api/v1/clients/catalogs/states",
                     endpoints.guarded([](const httplib::Request&, httplib::Response& res, const AuthUser&) {
                         Json options = Json::array();
                         for (const auto& province : SpainCatalog::provinces()) {
                             options.push_back(option(province, province));
                         }
                         JsonReply::send(res, 200, dataOf(std::move(options)));
                     }));

    context.http.Get("/api/v1/clients/catalogs/payment-methods",
                     endpoints.guarded([](const httplib::Request&, httplib::Response& res, const AuthUser&) {
                         Json options = Json::array();
                         for (const auto& [code, label] : SpainCatalog::paymentMethods()) {
                             options.push_back(option(code, label));
                         }
                         JsonReply::send(res, 200, dataOf(std::move(options)));
                     }));

    context.http.Get("/api/v1/clients/catalogs/zip-lookup",
                     endpoints.guarded([](const httplib::Request& req, httplib::Response& res, const AuthUser&) {
                         const auto code = QueryParams(req).required("postal_code").trimmed();
                         const auto area = SpainCatalog::lookup(code);
                         if (!area) {
                             throw DomainError::notFound("Spanish postal code").withCode("postal_code_unknown");
                         }
                         Json result;
                         result["state"] = area->province.toStdString();
                         result["region"] = area->community.toStdString();
                         result["city"] = "";
                         JsonReply::send(res, 200, dataOf(std::move(result)));
                     }));
}
