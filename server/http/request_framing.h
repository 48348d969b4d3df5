#pragma once
// Follows the bytes of one request as they arrive and says when the whole request is there, so that no request
// thread waits on a client. A head or body past the limits, a body of unknown length and a framing that could be read
// two ways are refused before more is read.

#include "http/http_limits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class RequestFraming final {
public:
    enum class State { NeedMore, Complete, Refused };
    struct Verdict {
        State state = State::NeedMore;
        // Complete: the length of the request, head and body.
        std::size_t length = 0;
        // Refused: the answer to give.
        int status = 0;
        std::string message;
    };

    explicit RequestFraming(const HttpLimits& limits) : m_limits(limits) {}

    // `bytes` holds what arrived for this request so far, and only grows between calls until reset().
    Verdict inspect(std::string_view bytes);
    bool headComplete() const { return m_headLength > 0; }
    // The head asked for "100 Continue" before its body is sent.
    bool expectsContinue() const { return m_expectsContinue; }
    void reset();

private:
    Verdict readHead(std::string_view bytes);
    Verdict readFields(std::string_view head);
    Verdict readChunks(std::string_view bytes);
    Verdict complete(std::size_t length) const { return {State::Complete, length, 0, {}}; }
    static Verdict refuse(int status, std::string message) { return {State::Refused, 0, status, std::move(message)}; }

    const HttpLimits& m_limits;
    std::size_t m_scanned = 0;
    std::size_t m_headLength = 0;
    std::optional<std::size_t> m_contentLength;
    bool m_chunked = false;
    bool m_expectsContinue = false;
    // Chunked bodies: where the next chunk starts, how many body bytes came before it, and whether the chunks ended
    // and the trailer lines are being read.
    std::size_t m_chunkStart = 0;
    std::size_t m_bodyBytes = 0;
    bool m_inTrailer = false;
    std::size_t m_trailerStart = 0;
};
