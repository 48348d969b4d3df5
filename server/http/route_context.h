#pragma once
// What every group of routes is installed with: the HTTP server, the token-checking wrappers, the database and
// the clock.

#include <QString>
#include <chrono>
#include <cstddef>
#include <httplib.h>

class Clock;
class Database;
class Endpoints;

struct RouteContext {
    httplib::Server& http;
    const Endpoints& endpoints;
    Database& database;
    const Clock& clock;
    // IANA id given to workshops created without one.
    QString defaultTimeZone;
    std::ptrdiff_t pdfRenderSlots;
    std::chrono::milliseconds pdfRenderWait;
    std::chrono::milliseconds pdfRenderLimit;
    // Whether this server sends its billing records to the tax agency.
    bool aeatSending = false;
};
