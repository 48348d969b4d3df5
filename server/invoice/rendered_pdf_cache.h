#pragma once
// The PDFs rendered last, under a digest of everything they print: asking again for an invoice that did not change
// gives the same document without rendering it again. Holds at most a fixed number of bytes, dropping the oldest.

#include <QByteArray>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

class RenderedPdfCache final {
public:
    explicit RenderedPdfCache(qsizetype maxBytes) : m_maxBytes(maxBytes) {}

    std::optional<QByteArray> find(const std::string& key) const;
    void keep(const std::string& key, const QByteArray& document);

private:
    qsizetype m_maxBytes;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, QByteArray> m_documents;
    std::deque<std::string> m_oldestFirst;
    qsizetype m_bytes = 0;
};
