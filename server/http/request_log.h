#pragma once
// One line per request (time, method, path with the query's keys but not its values, status, duration), one per
// internal failure, and one per event of the background work (a batch sent to the AEAT). Never a header, a body, a
// token or a password.

#include <functional>
#include <httplib.h>
#include <mutex>
#include <string>

class RequestLog final {
public:
    using Sink = std::function<void(const std::string&)>;

    // An empty sink writes to standard error.
    explicit RequestLog(Sink sink);

    // Called when routing of a request starts on this thread.
    static void markStart();
    void request(const httplib::Request& req, const httplib::Response& res);
    void failure(const httplib::Request& req, const std::string& what);
    void event(const std::string& what);

    static std::string redactedTarget(const httplib::Request& req);

private:
    void write(const std::string& line);

    Sink m_sink;
    std::mutex m_mutex;
};
