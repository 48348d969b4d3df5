#include "http/request_framing.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::size_t kMaxChunkLine = 1024;

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::size_t> decimal(std::string_view text) {
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return std::stoull(std::string(text));
}

std::optional<std::size_t> hexadecimal(std::string_view text) {
    if (text.empty() || text.size() > 8 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        return std::nullopt;
    }
    return std::stoull(std::string(text), nullptr, 16);
}

} // namespace

void RequestFraming::reset() {
    m_scanned = 0;
    m_headLength = 0;
    m_contentLength.reset();
    m_chunked = false;
    m_expectsContinue = false;
    m_chunkStart = 0;
    m_bodyBytes = 0;
    m_inTrailer = false;
    m_trailerStart = 0;
}

RequestFraming::Verdict RequestFraming::inspect(std::string_view bytes) {
    if (!headComplete()) {
        auto head = readHead(bytes);
        if (head.state != State::Complete) {
            return head;
        }
    }
    if (m_chunked) {
        return readChunks(bytes);
    }
    const auto length = m_headLength + m_contentLength.value_or(0);
    return bytes.size() >= length ? complete(length) : Verdict{};
}

RequestFraming::Verdict RequestFraming::readHead(std::string_view bytes) {
    const auto end = bytes.find(kHeadEnd, m_scanned < kHeadEnd.size() ? 0 : m_scanned - kHeadEnd.size() + 1);
    if (end == std::string_view::npos) {
        m_scanned = bytes.size();
        return bytes.size() > m_limits.maxHeadBytes ? refuse(431, "Request header too large") : Verdict{};
    }
    const auto length = end + kHeadEnd.size();
    if (length > m_limits.maxHeadBytes) {
        return refuse(431, "Request header too large");
    }
    auto fields = readFields(bytes.substr(0, end));
    if (fields.state == State::Refused) {
        return fields;
    }
    m_headLength = length;
    m_chunkStart = length;
    return complete(length);
}

RequestFraming::Verdict RequestFraming::readFields(std::string_view head) {
    std::size_t lines = 0;
    std::optional<std::string> transferEncoding;
    for (auto start = head.find(kLineEnd); start != std::string_view::npos;) {
        start += kLineEnd.size();
        const auto end = std::min(head.find(kLineEnd, start), head.size());
        const auto line = head.substr(start, end - start);
        start = end < head.size() ? end : std::string_view::npos;
        if (++lines > m_limits.maxHeaderLines) {
            return refuse(431, "Too many request header fields");
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const auto name = lowered(line.substr(0, colon));
        const auto value = trimmed(line.substr(colon + 1));
        if (name == "content-length") {
            const auto length = decimal(value);
            if (!length || (m_contentLength && *m_contentLength != *length)) {
                return refuse(400, "Invalid Content-Length");
            }
            m_contentLength = length;
        } else if (name == "transfer-encoding") {
            transferEncoding = transferEncoding ? *transferEncoding + "," + lowered(value) : lowered(value);
        } else if (name == "expect") {
            m_expectsContinue = lowered(value) == "100-continue";
        }
    }
    if (transferEncoding) {
        // A body framed both ways could be read differently by a proxy in front of this server.
        if (m_contentLength) {
            return refuse(400, "A request may not have both Content-Length and Transfer-Encoding");
        }
        if (*transferEncoding != "chunked") {
            return refuse(501, "Transfer-Encoding other than chunked is not supported");
        }
        m_chunked = true;
    }
    if (m_contentLength && *m_contentLength > m_limits.maxBodyBytes) {
        return refuse(413, "Request body too large (JSON bodies may have up to 1 MiB)");
    }
    return {};
}

RequestFraming::Verdict RequestFraming::readChunks(std::string_view bytes) {
    // Chunk lines may outweigh the data they frame; the raw body is held to twice the limit.
    if (bytes.size() - m_headLength > 2 * m_limits.maxBodyBytes) {
        return refuse(413, "Request body too large (JSON bodies may have up to 1 MiB)");
    }
    for (;;) {
        const auto lineEnd = bytes.find(kLineEnd, m_chunkStart);
        if (lineEnd == std::string_view::npos) {
            const auto pending = bytes.size() - m_chunkStart;
            if (pending > (m_inTrailer ? m_limits.maxHeadBytes : kMaxChunkLine)) {
                return refuse(400, "Malformed chunked body");
            }
            return {};
        }
        const auto line = bytes.substr(m_chunkStart, lineEnd - m_chunkStart);
        const auto next = lineEnd + kLineEnd.size();
        if (m_inTrailer) {
            if (line.empty()) {
                return complete(next);
            }
            if (next - m_trailerStart > m_limits.maxHeadBytes) {
                return refuse(431, "Request trailer too large");
            }
            m_chunkStart = next;
            continue;
        }
        const auto size = hexadecimal(trimmed(line.substr(0, line.find(';'))));
        if (!size) {
            return refuse(400, "Malformed chunked body");
        }
        if (*size == 0) {
            m_inTrailer = true;
            m_chunkStart = next;
            m_trailerStart = next;
            continue;
        }
        if (m_bodyBytes + *size > m_limits.maxBodyBytes) {
            return refuse(413, "Request body too large (JSON bodies may have up to 1 MiB)");
        }
        const auto dataEnd = next + *size;
        if (bytes.size() < dataEnd + kLineEnd.size()) {
            return {};
        }
        if (bytes.substr(dataEnd, kLineEnd.size()) != kLineEnd) {
            return refuse(400, "Malformed chunked body");
        }
        m_bodyBytes += *size;
        m_chunkStart = dataEnd + kLineEnd.size();
    }
}
