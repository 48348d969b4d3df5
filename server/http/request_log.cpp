#include "http/request_log.h"

#include "http/query_params.h"

#include <QDateTime>
#include <chrono>
#include <cstdio>

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;
thread_local SteadyTime t_requestStart{};

// Paths come from the network: control characters would let a caller forge log lines.
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    return out;
}

} // namespace

RequestLog::RequestLog(Sink sink) : m_sink(std::move(sink)) {}

void RequestLog::markStart() {
    t_requestStart = std::chrono::steady_clock::now();
}

std::string RequestLog::redactedTarget(const httplib::Request& req) {
    std::string target = printable(req.path);
    char separator = '?';
    for (const auto& key : QueryParams(req).keys()) {
        target += separator + printable(key);
        separator = '&';
    }
    return target;
}

void RequestLog::request(const httplib::Request& req, const httplib::Response& res) {
    std::string duration = "-";
    if (t_requestStart != SteadyTime{}) {
        const auto elapsed = std::chrono::steady_clock::now() - t_requestStart;
        char text[32];
        std::snprintf(text, sizeof text, "%.2fms",
                      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 1000.0);
        duration = text;
        t_requestStart = SteadyTime{};
    }
    write(printable(req.method) + " " + redactedTarget(req) + " " + std::to_string(res.status) + " " + duration);
}

void RequestLog::failure(const httplib::Request& req, const std::string& what) {
    write("internal error in " + printable(req.method) + " " + redactedTarget(req) + ": " + printable(what));
}

void RequestLog::event(const std::string& what) {
    write(printable(what));
}

void RequestLog::write(const std::string& line) {
    const auto stamped = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString() + " " + line;
    std::lock_guard lock(m_mutex);
    if (m_sink) {
        m_sink(stamped);
    } else {
        std::fprintf(stderr, "%s\n", stamped.c_str());
    }
}
