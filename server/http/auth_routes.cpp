#include "http/auth_routes.h"

#include "auth/auth_service.h"
#include "http/endpoints.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/wire_time.h"
#include "store/domain_error.h"

namespace {

using nlohmann::ordered_json;

ordered_json userJson(const UserRecord& user) {
    ordered_json json;
    json["id"] = user.id.toStdString();
    json["email"] = user.email.toStdString();
    return json;
}

std::string textField(const nlohmann::json& body, const std::string& key) {
    return JsonFields(body, "body").text(key).toStdString();
}

} // namespace

void AuthRoutes::install(httplib::Server& http, const Endpoints& endpoints, AuthService& auth) {
    http.Post("/api/v1/auth/login", endpoints.open([&auth](const httplib::Request& req, httplib::Response& res) {
        const auto body = JsonFields::parseBody(req.body);
        const auto email = textField(body, "email");
        const auto password = textField(body, "password");
        const auto signIn =
            auth.login(QString::fromStdString(email), password, QString::fromStdString(req.remote_addr));
        ordered_json json;
        json["accessToken"] = signIn.tokens.accessToken;
        json["refreshToken"] = signIn.tokens.refreshToken;
        json["expiresAt"] = WireTime::utc(signIn.tokens.expiresAtMs);
        json["user"] = userJson(signIn.user);
        res.set_header("Cache-Control", "no-store");
        JsonReply::send(res, 200, json);
    }));

    http.Post("/api/v1/auth/refresh", endpoints.open([&auth](const httplib::Request& req, httplib::Response& res) {
        const auto body = JsonFields::parseBody(req.body);
        const auto tokens = auth.refresh(textField(body, "refreshToken"));
        ordered_json json;
        json["accessToken"] = tokens.accessToken;
        json["refreshToken"] = tokens.refreshToken;
        json["expiresAt"] = WireTime::utc(tokens.expiresAtMs);
        res.set_header("Cache-Control", "no-store");
        JsonReply::send(res, 200, json);
    }));

    http.Post("/api/v1/auth/logout", endpoints.guardedRepeatable([&auth](const httplib::Request&,
                                                                         httplib::Response& res, const AuthUser& user) {
        auth.logout(user);
        JsonReply::noContent(res);
    }));

    http.Post(
        "/api/v1/auth/logout-others",
        endpoints.guardedRepeatable([&auth](const httplib::Request&, httplib::Response& res, const AuthUser& user) {
            ordered_json json;
            json["endedSessions"] = auth.logoutOthers(user);
            JsonReply::send(res, 200, json);
        }));

    http.Get("/api/v1/auth/me",
             endpoints.guarded([&auth](const httplib::Request&, httplib::Response& res, const AuthUser& user) {
                 const auto record = auth.user(user);
                 if (!record) {
                     throw DomainError(DomainError::Kind::Unauthorized, "Unknown user");
                 }
                 ordered_json json;
                 json["user"] = userJson(*record);
                 JsonReply::send(res, 200, json);
             }));
}
