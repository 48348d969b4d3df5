#pragma once
// Reads ISO 8601 date texts as the backend writes them: a date alone, or date and time joined by "T" or a space,
// optional fractional seconds, and an optional zone ("Z" or an offset) that makes the result a UTC instant;
// without a zone the text is a local time.

#include <QDateTime>
#include <optional>
#include <string_view>

class IsoDateTime final {
public:
    // None when the text is not such a date, including impossible days and times (2024-02-30, 25:00).
    static std::optional<QDateTime> parse(std::string_view text);
};
