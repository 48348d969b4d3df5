#include "models/forms/form_values.h"

#include <algorithm>

void FormValues::insert(const QString& name, const QVariant& value) {
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&name](const auto& entry) { return entry.first == name; });
    if (found != m_entries.end())
        found->second = value;
    else
        m_entries.append({name, value});
}

bool FormValues::contains(const QString& name) const {
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&name](const auto& entry) { return entry.first == name; });
}

QVariant FormValues::value(const QString& name) const {
    for (const auto& entry : m_entries) {
        if (entry.first == name)
            return entry.second;
    }
    return {};
}

QString FormValues::text(const QString& name) const {
    return value(name).toString();
}

QStringList FormValues::names() const {
    QStringList names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        names.append(entry.first);
    return names;
}
