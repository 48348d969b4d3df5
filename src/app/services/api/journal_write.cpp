#include "services/api/journal_write.h"

#include "services/journal/operation_journal.h"
#include "state/state_registry.h"

std::optional<QString> JournalWrite::record(const QString& kind, const QByteArray& method, const QString& path,
                                            const nlohmann::ordered_json& body, const QString& summary,
                                            const std::optional<QString>& dependsOn) {
    QByteArray bytes;
    try {
        bytes = QByteArray::fromStdString(body.dump());
    } catch (const std::exception&) {
        // A body that can not be written out is not recorded, so nothing half-made is ever sent.
        return std::nullopt;
    }
    return StateRegistry::instance().get<OperationJournal>().record(
        JournalIntent{kind, method, path, bytes, summary, dependsOn});
}
