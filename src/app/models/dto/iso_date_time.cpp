#include "models/dto/iso_date_time.h"

namespace {

// Walks the text left to right; every reader consumes only on a match.
class Cursor final {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_position == m_text.size(); }

    bool accept(std::string_view choices) {
        if (atEnd() || choices.find(m_text[m_position]) == std::string_view::npos)
            return false;
        ++m_position;
        return true;
    }

    bool peekDigit() const { return !atEnd() && isDigit(m_text[m_position]); }

    std::optional<int> digits(int count) {
        if (m_position + count > m_text.size())
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = m_text[m_position + i];
            if (!isDigit(c))
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        m_position += count;
        return value;
    }

    // Milliseconds of a fraction of a second with any number of digits; digits past the third are dropped.
    std::optional<int> fractionMilliseconds() {
        int value = 0;
        int used = 0;
        while (peekDigit()) {
            if (used < 3) {
                value = value * 10 + (m_text[m_position] - '0');
                ++used;
            }
            ++m_position;
        }
        if (used == 0)
            return std::nullopt;
        for (; used < 3; ++used)
            value *= 10;
        return value;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view m_text;
    std::size_t m_position = 0;
};

std::optional<QDate> readDate(Cursor& cursor) {
    const auto year = cursor.digits(4);
    if (!year)
        return std::nullopt;
    const bool extended = cursor.accept("-");
    const auto month = cursor.digits(2);
    if (!month || (extended && !cursor.accept("-")))
        return std::nullopt;
    const auto day = cursor.digits(2);
    if (!day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Hours, then optionally minutes, seconds and a fraction, with or without colons.
std::optional<QTime> readTime(Cursor& cursor) {
    const auto hour = cursor.digits(2);
    if (!hour)
        return std::nullopt;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (cursor.accept(":") || cursor.peekDigit()) {
        const auto minutes = cursor.digits(2);
        if (!minutes)
            return std::nullopt;
        minute = *minutes;
        if (cursor.accept(":") || cursor.peekDigit()) {
            const auto seconds = cursor.digits(2);
            if (!seconds)
                return std::nullopt;
            second = *seconds;
            if (cursor.accept(".,")) {
                const auto fraction = cursor.fractionMilliseconds();
                if (!fraction)
                    return std::nullopt;
                millisecond = *fraction;
            }
        }
    }
    if (!QTime::isValid(*hour, minute, second, millisecond))
        return std::nullopt;
    return QTime(*hour, minute, second, millisecond);
}

struct Zone {
    bool present = false;
    int offsetSeconds = 0;
};

std::optional<Zone> readZone(Cursor& cursor) {
    if (cursor.atEnd())
        return Zone{};
    cursor.accept(" ");
    if (cursor.accept("Zz"))
        return Zone{true, 0};
    const bool west = cursor.accept("-");
    if (!west && !cursor.accept("+"))
        return std::nullopt;
    const auto hours = cursor.digits(2);
    if (!hours || *hours > 23)
        return std::nullopt;
    int minutes = 0;
    if (cursor.accept(":") || cursor.peekDigit()) {
        const auto read = cursor.digits(2);
        if (!read || *read > 59)
            return std::nullopt;
        minutes = *read;
    }
    const int offset = (*hours * 60 + minutes) * 60;
    return Zone{true, west ? -offset : offset};
}

} // namespace

std::optional<QDateTime> IsoDateTime::parse(std::string_view text) {
    Cursor cursor(text);
    const auto date = readDate(cursor);
    if (!date)
        return std::nullopt;
    if (cursor.atEnd())
        return QDateTime(*date, QTime(0, 0), Qt::LocalTime);
    if (!cursor.accept("Tt "))
        return std::nullopt;
    const auto time = readTime(cursor);
    if (!time)
        return std::nullopt;
    const auto zone = readZone(cursor);
    if (!zone || !cursor.atEnd())
        return std::nullopt;
    if (!zone->present)
        return QDateTime(*date, *time, Qt::LocalTime);
    return QDateTime(*date, *time, Qt::UTC).addSecs(-zone->offsetSeconds);
}
