#include "http/health_routes.h"

#include "http/endpoints.h"
#include "http/json_reply.h"
#include "http/route_context.h"
#include "store/database.h"
#include "store/sql_statement.h"
#include "store/store_error.h"

void HealthRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    context.http.Get("/api/v1/health", context.endpoints.open([&db](const httplib::Request&, httplib::Response& res) {
        nlohmann::ordered_json body;
        try {
            db.read([](QSqlDatabase& c) { SqlStatement(c, QStringLiteral("SELECT 1")).exec(); });
        } catch (const StoreError&) {
            body["status"] = "unavailable";
            body["message"] = "The database does not answer";
            JsonReply::send(res, 503, body);
            return;
        }
        body["status"] = "ok";
        JsonReply::send(res, 200, body);
    }));
}
