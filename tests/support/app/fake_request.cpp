/*
 * Both lookups scan the headers in arrival order and compare names case-insensitively, so a
 * repeated name resolves to its first occurrence.
 */
#include "app/fake_request.h"

QByteArray FakeRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool FakeRequest::hasHeader(const QByteArray& name) const {
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
