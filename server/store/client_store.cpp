#include "store/client_store.h"

#include "store/record_id.h"
#include "store/search_words.h"
#include "store/sql_statement.h"

namespace {

const QString kColumns = QStringLiteral("id, name, workshop_id, email, phone, payment_method, tin, bin, street_line1,"
                                        " street_line2, city, state, country_code, postal_code");

ClientRecord readClient(const SqlStatement& row) {
    return {row.text(0),          row.text(1),          row.text(2),          row.optionalText(3), row.optionalText(4),
            row.optionalText(5),  row.text(6),          row.optionalText(7),  row.optionalText(8), row.optionalText(9),
            row.optionalText(10), row.optionalText(11), row.optionalText(12), row.optionalText(13)};
}

} // namespace

Page<ClientRecord> ClientStore::pageOfWorkshop(const QString& workshopId, const QStringList& search,
                                               qint64 page) const {
    Page<ClientRecord> result;
    result.number = page;
    // A search picks the page from the words' index, whose ordinal is the sort key, and reads only its rows.
    const QString matches = SearchWords::found(QStringLiteral("scope_id = ?"), search.size());
    const QString counted = search.isEmpty() ? QStringLiteral("SELECT COUNT(*) FROM clients WHERE workshop_id = ?")
                                             : QStringLiteral("SELECT COUNT(*) FROM (%1) found").arg(matches);
    const QString ids =
        search.isEmpty()
            ? QStringLiteral("SELECT id FROM clients WHERE workshop_id = ? ORDER BY sort_key, id"
                             " LIMIT ? OFFSET ?")
            : QStringLiteral("SELECT row_id FROM (%1) found ORDER BY ordinal, row_id LIMIT ? OFFSET ?").arg(matches);
    const auto bindWhere = [&](SqlStatement& statement) {
        if (search.isEmpty()) {
            statement.bind(workshopId);
        }
        SearchWords::bindFound(statement, SearchWords::kClients, workshopId, search);
    };
    SqlStatement count(m_db, counted);
    bindWhere(count);
    result.total = count.exec() ? count.integer(0) : 0;
    if (!result.hasRows()) {
        return result;
    }
    SqlStatement rows(
        m_db, QStringLiteral("SELECT %1 FROM clients WHERE id IN (%2) ORDER BY sort_key, id").arg(kColumns, ids));
    bindWhere(rows);
    for (bool row = rows.bind(Page<ClientRecord>::kSize).bind(result.offset()).exec(); row; row = rows.next()) {
        result.rows.push_back(readClient(rows));
    }
    return result;
}

std::optional<ClientRecord> ClientStore::findInWorkshop(const QString& workshopId, const QString& id) const {
    SqlStatement query(m_db, QStringLiteral("SELECT %1 FROM clients WHERE workshop_id = ? AND id = ?").arg(kColumns));
    if (!query.bind(workshopId).bind(id).exec()) {
        return std::nullopt;
    }
    return readClient(query);
}

std::vector<ClientRecord> ClientStore::create(std::vector<ClientRecord> clients, qint64 nowMs) {
    for (auto& client : clients) {
        client.id = RecordId::create();
        // Case-folded here because SQL's lower() is ASCII-only in SQLite.
        const QString sortKey = client.name.toCaseFolded();
        SqlStatement(m_db, QStringLiteral("INSERT INTO clients (id, name, workshop_id, email, phone, payment_method,"
                                          " tin, bin, street_line1, street_line2, city, state, country_code,"
                                          " postal_code, sort_key, created_at)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bind(client.id)
            .bind(client.name)
            .bind(client.workshopId)
            .bind(client.email)
            .bind(client.phone)
            .bind(client.paymentMethod)
            .bind(client.tin)
            .bind(client.bin)
            .bind(client.streetLine1)
            .bind(client.streetLine2)
            .bind(client.city)
            .bind(client.state)
            .bind(client.countryCode)
            .bind(client.postalCode)
            .bind(sortKey)
            .bind(nowMs)
            .exec();
        SearchWords(m_db).add(SearchWords::kClients, client.workshopId, client.id, sortKey,
                              SearchWords::ofClient(client.name, client.tin, client.email.value_or(QString()),
                                                    client.phone.value_or(QString())));
    }
    return clients;
}

QStringList ClientRecord::addressLines() const {
    const auto present = [](const std::optional<QString>& value) { return value ? value->trimmed() : QString(); };
    QStringList lines;
    const QStringList parts = {present(streetLine1), present(streetLine2),
                               QStringList{present(postalCode), present(city)}.join(QLatin1Char(' ')).trimmed(),
                               present(state), present(countryCode)};
    for (const auto& part : parts) {
        if (!part.isEmpty()) {
            lines << part;
        }
    }
    return lines;
}
