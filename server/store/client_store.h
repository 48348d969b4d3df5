#pragma once
// The clients of a workshop: pages in name order, searched by name, tax id, e-mail and phone (SearchWords), and
// batches of new clients stored all or nothing.

#include "store/page.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ClientRecord {
    QString id;
    QString name;
    QString workshopId;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> paymentMethod;
    QString tin;
    std::optional<QString> bin;
    std::optional<QString> streetLine1;
    std::optional<QString> streetLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> countryCode;
    std::optional<QString> postalCode;

    // The address as printed: street lines, postal code and city, state, country; blank parts left out.
    QStringList addressLines() const;
};

class ClientStore final {
public:
    explicit ClientStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The clients that have every folded word of `search`, all when it is empty.
    Page<ClientRecord> pageOfWorkshop(const QString& workshopId, const QStringList& search, qint64 page) const;
    std::optional<ClientRecord> findInWorkshop(const QString& workshopId, const QString& id) const;
    // Gives every client a new id (the ones sent are the client application's temporary ids).
    std::vector<ClientRecord> create(std::vector<ClientRecord> clients, qint64 nowMs);

private:
    QSqlDatabase m_db;
};
