// Soak of tallyvane-server on loopback: tills selling, clients fetching invoice PDFs and one attacker cycling
// through hostile requests, all at once for a given time. Prints sales/s, the sales' latency percentiles and, per
// attack, how it was answered. Driven by bench/server_soak.sh, which starts and watches the server.
//
// Tills and PDF clients ask again as soon as they have their answer, or keep a pace: SOAK_SALE_MS between one till's
// sales, SOAK_PDF_MS between one client's PDFs. A paced sale's latency runs from the moment it was due, not from when
// it could be sent, so a server that falls behind shows it in the figures.
//
// Usage: server_soak PORT SECONDS
// Environment: BENCH_EMAIL, BENCH_PASSWORD, BENCH_WORKSHOP, BENCH_ITEM1..3, SOAK_SALE_MS (0), SOAK_PDF_MS (0)
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kTills = 8;
constexpr int kPdfClients = 2;
constexpr int kSlowConnections = 8;

int g_port = 0;
std::atomic<bool> g_running{true};

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::chrono::milliseconds pace(const char* name) {
    return std::chrono::milliseconds(std::atoi(env(name).c_str()));
}

// Keeps one client's requests to a schedule. start() waits for the next due moment and gives the moment the request
// counts from: when it was due, or now when there is no pace.
class Pacer final {
public:
    Pacer(std::chrono::milliseconds interval, std::chrono::milliseconds offset)
        : m_interval(interval), m_due(Clock::now() + offset) {}

    Clock::time_point start() {
        if (m_interval.count() == 0) {
            return Clock::now();
        }
        std::this_thread::sleep_until(m_due);
        const auto due = m_due;
        m_due += m_interval;
        return due;
    }

private:
    std::chrono::milliseconds m_interval;
    Clock::time_point m_due;
};

// One raw connection: sends `request` (in pieces when `pause` is set) and gives the status of the answer.
class RawConnection final {
public:
    RawConnection() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(g_port));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~RawConnection() { ::close(m_socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool send(const std::string& bytes) const {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const auto count = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(count);
        }
        return true;
    }
    bool answered() const {
        pollfd entry{m_socket, POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0;
    }
    int status(int timeoutMs = 60000) const {
        std::string reply;
        char chunk[4096];
        pollfd entry{m_socket, POLLIN, 0};
        while (reply.find("\r\n") == std::string::npos && ::poll(&entry, 1, timeoutMs) > 0) {
            const auto count = ::recv(m_socket, chunk, sizeof chunk, 0);
            if (count <= 0) {
                break;
            }
            reply.append(chunk, static_cast<std::size_t>(count));
        }
        return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0;
    }

private:
    int m_socket = -1;
};

struct Results {
    std::mutex mutex;
    std::vector<double> saleMs;
    long salesFailed = 0;
    std::vector<std::string> saleIds;
    std::map<int, long> pdfStatuses;
    // attack name -> (expected answers, other answers)
    std::map<std::string, std::pair<long, long>> attacks;

    void attack(const std::string& name, bool expected) {
        const std::lock_guard lock(mutex);
        auto& counts = attacks[name];
        (expected ? counts.first : counts.second)++;
    }
};

httplib::Headers bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

json saleBody(int lines) {
    json items = json::array();
    const double prices[] = {0.25, 14.5, 1.99};
    for (int i = 0; i < lines; ++i) {
        items.push_back({{"item_id", env(("BENCH_ITEM" + std::to_string(i % 3 + 1)).c_str())},
                         {"price", prices[i % 3]},
                         {"discount", 0.0},
                         {"quantity", 1}});
    }
    return {{"client_id", nullptr}, {"workshop_id", env("BENCH_WORKSHOP")},
            {"status", "PAID"},     {"payment_method", "CASH"},
            {"notes", nullptr},     {"sale_items", items}};
}

void till(int number, const std::string& token, Results& results) {
    httplib::Client client("127.0.0.1", g_port);
    client.set_keep_alive(true);
    client.set_read_timeout(30);
    const auto body = saleBody(3).dump();
    const auto interval = pace("SOAK_SALE_MS");
    Pacer pacer(interval, interval * number / kTills);
    for (long sale = 0; g_running; ++sale) {
        auto headers = bearer(token);
        headers.emplace("Idempotency-Key", "till-" + std::to_string(number) + "/" + std::to_string(sale));
        const auto start = pacer.start();
        const auto reply = client.Post("/api/v1/sales", headers, body, "application/json");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const std::lock_guard lock(results.mutex);
        if (reply && reply->status == 201) {
            results.saleMs.push_back(ms);
            if (sale % 50 == 0) {
                results.saleIds.push_back(json::parse(reply->body)["id"].get<std::string>());
            }
        } else {
            ++results.salesFailed;
        }
    }
}

void pdfClient(const std::string& token, Results& results) {
    httplib::Client client("127.0.0.1", g_port);
    client.set_keep_alive(true);
    client.set_read_timeout(60);
    Pacer pacer(pace("SOAK_PDF_MS"), std::chrono::milliseconds(0));
    for (std::size_t round = 0; g_running; ++round) {
        pacer.start();
        std::string saleId;
        {
            const std::lock_guard lock(results.mutex);
            if (!results.saleIds.empty()) {
                saleId = results.saleIds[round % results.saleIds.size()];
            }
        }
        if (saleId.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const auto reply = client.Get("/api/v1/invoices/" + saleId + "/pdf", bearer(token));
        const std::lock_guard lock(results.mutex);
        results.pdfStatuses[reply ? reply->status : 0]++;
    }
}

// Heads that never end, one byte every three seconds, on as many connections as the server has request threads;
// each is read as soon as the server answers it.
void slowHeads(Results& results) {
    while (g_running) {
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < kSlowConnections; ++i) {
            slow.push_back(std::make_unique<RawConnection>());
            slow.back()->send("GET /api/v1/health HTTP/1.1\r\nHost: localhost\r\n");
        }
        for (int second = 0; second < 30 && !slow.empty(); second += 3) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            for (auto connection = slow.begin(); connection != slow.end();) {
                if ((*connection)->answered()) {
                    results.attack("slow head (408)", (*connection)->status() == 408);
                    connection = slow.erase(connection);
                } else {
                    (*connection)->send("X");
                    ++connection;
                }
            }
        }
        for (std::size_t i = 0; i < slow.size(); ++i) {
            results.attack("slow head (408)", false);
        }
    }
}

void attacker(const std::string& token, const std::string& refreshToken, Results& results) {
    std::thread slow(slowHeads, std::ref(results));
    httplib::Client client("127.0.0.1", g_port);
    client.set_read_timeout(60);
    auto sale = saleBody(3);
    auto deep = sale.dump();
    deep.insert(deep.size() - 1, ",\"extra\":" + std::string(200'000, '['));
    const auto huge = saleBody(8000).dump();
    const json longName = {{"name", std::string(900'000, 'n')}, {"currency", "EUR"}, {"vat", 21}};
    std::string ranges = "bytes=0-0";
    for (int i = 1; i < 500; ++i) {
        ranges += "," + std::to_string(i) + "-" + std::to_string(i);
    }
    const std::string login =
        "POST /api/v1/auth/login HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n";
    std::string chunk = std::string(64 * 1024, ' ');
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    chunk = size + chunk + "\r\n";
    std::string staleRefresh = refreshToken;

    while (g_running) {
        auto reply = client.Post("/api/v1/sales", bearer(token), deep, "application/json");
        results.attack("nested body (400)", reply && reply->status == 400);

        {
            RawConnection raw;
            raw.send(login + "Transfer-Encoding: chunked\r\n\r\n");
            for (int i = 0; i < 512 && raw.send(chunk); ++i) {
            }
            results.attack("32 MiB chunked body (413)", raw.status() == 413);
        }
        {
            RawConnection raw;
            raw.send(login + "Content-Length: 33554432\r\n\r\n");
            results.attack("announced 32 MiB body (413)", raw.status() == 413);
        }
        {
            RawConnection raw;
            std::string head = "GET /api/v1/health HTTP/1.1\r\n";
            for (int i = 0; i < 20000; ++i) {
                head += "X-F" + std::to_string(i) + ": 1\r\n";
            }
            raw.send(head + "\r\n");
            results.attack("20,000 header fields (431)", raw.status() == 431);
        }
        reply = client.Get("/api/v1/health", {{"Range", ranges}});
        results.attack("500 ranges (200, whole)", reply && reply->status == 200);

        reply = client.Post("/api/v1/sales", bearer(token), huge, "application/json");
        results.attack("8,000-line sale (422)", reply && reply->status == 422);
        reply = client.Post("/api/v1/workshops", bearer(token), longName.dump(), "application/json");
        results.attack("900,000-character name (422)", reply && reply->status == 422);

        std::vector<std::thread> guesses;
        std::atomic<int> heldBack{0};
        for (int i = 0; i < 40; ++i) {
            guesses.emplace_back([&heldBack] {
                httplib::Client guess("127.0.0.1", g_port);
                guess.set_read_timeout(60);
                const json wrong = {{"email", env("BENCH_EMAIL")}, {"password", "wrong"}};
                const auto answer = guess.Post("/api/v1/auth/login", wrong.dump(), "application/json");
                heldBack += answer && (answer->status == 429 || answer->status == 503 || answer->status == 401);
            });
        }
        for (auto& guess : guesses) {
            guess.join();
        }
        results.attack("40 wrong passwords at once (401/429/503)", heldBack == 40);

        const json reuse = {{"refreshToken", staleRefresh}};
        reply = client.Post("/api/v1/auth/refresh", reuse.dump(), "application/json");
        results.attack("reused refresh token (401)", reply && reply->status == 401);
    }
    slow.join();
}

double percentile(std::vector<double>& values, double share) {
    if (values.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: server_soak PORT SECONDS\n");
        return 2;
    }
    g_port = std::atoi(argv[1]);
    const int seconds = std::atoi(argv[2]);

    httplib::Client signIn("127.0.0.1", g_port);
    const json credentials = {{"email", env("BENCH_EMAIL")}, {"password", env("BENCH_PASSWORD")}};
    const auto session = signIn.Post("/api/v1/auth/login", credentials.dump(), "application/json");
    if (!session || session->status != 200) {
        std::fprintf(stderr, "server_soak: cannot sign in\n");
        return 1;
    }
    const auto token = json::parse(session->body)["accessToken"].get<std::string>();
    // A second session whose first refresh token the attacker keeps sending after it was exchanged.
    const auto other = json::parse(signIn.Post("/api/v1/auth/login", credentials.dump(), "application/json")->body);
    const json exchange = {{"refreshToken", other["refreshToken"]}};
    signIn.Post("/api/v1/auth/refresh", exchange.dump(), "application/json");
    signIn.Post("/api/v1/auth/refresh", exchange.dump(), "application/json");

    Results results;
    std::vector<std::thread> clients;
    for (int i = 0; i < kTills; ++i) {
        clients.emplace_back(till, i, token, std::ref(results));
    }
    for (int i = 0; i < kPdfClients; ++i) {
        clients.emplace_back(pdfClient, token, std::ref(results));
    }
    clients.emplace_back(attacker, token, other["refreshToken"].get<std::string>(), std::ref(results));
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    g_running = false;
    // The rate counts the soak itself, not the wait for the slow connections to wind down.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& client : clients) {
        client.join();
    }

    std::printf("sales: %zu in %.0f s, %.1f/s, failed %ld\n", results.saleMs.size(), elapsed,
                static_cast<double>(results.saleMs.size()) / elapsed, results.salesFailed);
    std::printf("sale latency ms: p50 %.1f  p99 %.1f  max %.1f\n", percentile(results.saleMs, 0.5),
                percentile(results.saleMs, 0.99), percentile(results.saleMs, 1.0));
    std::printf("pdf answers:");
    for (const auto& [status, count] : results.pdfStatuses) {
        std::printf(" %d x%ld", status, count);
    }
    std::printf("\nattacks (answered as expected / otherwise):\n");
    for (const auto& [name, counts] : results.attacks) {
        std::printf("  %-42s %6ld / %ld\n", name.c_str(), counts.first, counts.second);
    }
    return 0;
}
