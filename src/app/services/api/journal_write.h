#pragma once
// Puts one write the user decided into the till's journal, with the body serialised exactly as it goes out; the
// journal then sends it under its own id.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class JournalWrite final {
public:
    JournalWrite() = delete;

    // The new entry's id; none when the journal could not write it (nothing is sent then).
    static std::optional<QString> record(const QString& kind, const QByteArray& method, const QString& path,
                                         const nlohmann::ordered_json& body, const QString& summary,
                                         const std::optional<QString>& dependsOn = std::nullopt);
};
