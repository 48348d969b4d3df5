#include "ui/screens/selling/sale_request_key.h"

#include <QUuid>

SaleRequestKey::SaleRequestKey(KeyMaker makeKey) : m_makeKey(std::move(makeKey)) {
    if (!m_makeKey)
        m_makeKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

QString SaleRequestKey::keyFor(const SaleContent& content) {
    for (const auto& [tried, key] : m_keys)
        if (tried == content)
            return key;
    m_keys.emplace_back(content, m_makeKey());
    return m_keys.back().second;
}
