#include "invoice/rendered_pdf_cache.h"

std::optional<QByteArray> RenderedPdfCache::find(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_documents.find(key);
    if (found == m_documents.end()) {
        return std::nullopt;
    }
    return found->second;
}

void RenderedPdfCache::keep(const std::string& key, const QByteArray& document) {
    const std::lock_guard lock(m_mutex);
    if (document.size() > m_maxBytes || !m_documents.emplace(key, document).second) {
        return;
    }
    m_oldestFirst.push_back(key);
    m_bytes += document.size();
    while (m_bytes > m_maxBytes) {
        const auto oldest = m_documents.find(m_oldestFirst.front());
        m_bytes -= oldest->second.size();
        m_documents.erase(oldest);
        m_oldestFirst.pop_front();
    }
}
