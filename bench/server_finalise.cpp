// Making an invoice final over HTTP, as the till's "Facturar" does: sets up a workshop (with a seller identity, which
// servers that do not know it ignore), an item and COUNT slips with their preliminary invoices through the API, then
// sends PATCH /invoices/{saleId} {"status": "FINAL"} for each in turn on one kept-alive connection and prints the
// latency percentiles. It speaks only the API, so it measures any build of tallyvane-server. With "returns", it then
// takes one unit of each sale back (POST /sales/{saleId}/returns: the stock put back, a rectifying invoice and its
// billing record) and prints their percentiles on a second line; a server without returns refuses them.
// Usage: server_finalise PORT EMAIL PASSWORD [COUNT [returns]]   (COUNT 1000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class Api final {
public:
    explicit Api(int port) : m_http("127.0.0.1", port) { m_http.set_keep_alive(true); }

    void signIn(const std::string& email, const std::string& password) {
        m_token = send("POST", "/auth/login", {{"email", email}, {"password", password}}, 200)["accessToken"];
    }
    json send(const std::string& method, const std::string& path, const json& body, int expected) {
        const httplib::Headers headers = {{"Authorization", "Bearer " + m_token}};
        const auto text = body.is_null() ? std::string() : body.dump();
        const auto reply = m_http.send([&] {
            httplib::Request request;
            request.method = method;
            request.path = "/api/v1" + path;
            request.headers = headers;
            request.body = text;
            request.set_header("Content-Type", "application/json");
            return request;
        }());
        if (!reply || reply->status != expected) {
            throw std::runtime_error(method + " " + path + " answered " +
                                     (reply ? std::to_string(reply->status) + " " + reply->body : "nothing"));
        }
        return reply->body.empty() ? json() : json::parse(reply->body);
    }

private:
    httplib::Client m_http;
    std::string m_token;
};

double percentile(const std::vector<double>& sorted, double share) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
}

// Sends one request per sale, to pathOf(sale), in turn, and prints the latency percentiles under `label`.
template <typename PathOf>
void measure(Api& api, const std::vector<std::string>& sales, const char* label, const std::string& method,
             PathOf pathOf, const json& body, int expected) {
    std::vector<double> times;
    for (const auto& sale : sales) {
        QElapsedTimer timer;
        timer.start();
        api.send(method, pathOf(sale), body, expected);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s=%zu p50_ms=%.2f p95_ms=%.2f p99_ms=%.2f max_ms=%.2f\n", label, sales.size(), percentile(times, 0.5),
                percentile(times, 0.95), percentile(times, 0.99), times.back());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: server_finalise PORT EMAIL PASSWORD [COUNT [returns]]\n");
        return 2;
    }
    const int count = argc > 4 ? std::stoi(argv[4]) : 1000;
    const bool returns = argc > 5 && std::string(argv[5]) == "returns";
    try {
        Api api(std::stoi(argv[1]));
        api.signIn(argv[2], argv[3]);
        const json seller = {{"legal_name", "Taller de Pruebas SL"},
                             {"tax_id", "B12345674"},
                             {"street", "Calle Mayor 1"},
                             {"postal_code", "28013"},
                             {"town", "Madrid"},
                             {"province", "Madrid"}};
        const auto workshop =
            api.send("POST", "/workshops", {{"name", "Taller"}, {"currency", "EUR"}, {"vat", 21}, {"seller", seller}},
                     201)["id"];
        const auto inventory =
            api.send("POST", "/inventories", {{"name", "Almacén"}, {"workshop_id", workshop}}, 201)["id"];
        const json items = json::array({{{"inventory_id", ""},
                                         {"name", "Tornillo M6"},
                                         {"upc", "8400000000017"},
                                         {"quantity", 1000000000},
                                         {"price_buy", 0.05},
                                         {"price_sell", 0.25}}});
        const auto item =
            api.send("POST", "/inventories/" + inventory.get<std::string>() + "/items", items, 201)[0]["id"];
        std::vector<std::string> sales;
        for (int index = 0; index < count; ++index) {
            const json sale = {{"client_id", nullptr},
                               {"workshop_id", workshop},
                               {"status", "PENDING"},
                               {"payment_method", nullptr},
                               {"notes", nullptr},
                               {"sale_items", {{{"item_id", item}, {"price", 0.25}, {"quantity", 1 + index % 3}}}}};
            sales.push_back(api.send("POST", "/sales", sale, 201)["id"]);
            api.send("POST", "/invoices/" + sales.back(), nullptr, 201);
        }
        measure(
            api, sales, "finalised", "PATCH", [](const std::string& sale) { return "/invoices/" + sale; },
            {{"status", "FINAL"}}, 200);
        if (returns) {
            const json oneBack = {{"payment_method", "CASH"}, {"lines", {{{"line_id", 0}, {"quantity", 1}}}}};
            measure(
                api, sales, "returned", "POST", [](const std::string& sale) { return "/sales/" + sale + "/returns"; },
                oneBack, 201);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "server_finalise: %s\n", error.what());
        return 1;
    }
    return 0;
}
