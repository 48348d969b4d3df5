#pragma once
// The PDF of a sale's invoice for its owner. The data is read in one short transaction and the document is rendered
// after that transaction has ended, so rendering never holds a database lock that sales would wait for. Renders run
// on at most half the processors at once (at least one), so that a burst of them leaves processors for the sales.

#include "invoice/invoice_document.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <semaphore>

class Clock;
class Database;

class InvoicePdfService final {
public:
    InvoicePdfService(Database& database, const Clock& clock);

    // Throws DomainError NotFound when the sale is not one of the owner's or has no invoice yet.
    QByteArray current(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const;
    // Renders the invoice anew, first creating the sale's preliminary invoice when it has none. Throws DomainError
    // NotFound when the sale is not one of the owner's.
    QByteArray generate(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const;

private:
    using RenderSlots = std::counting_semaphore<>;

    QByteArray render(const InvoiceDocument& document) const;

    Database& m_database;
    const Clock& m_clock;
    // Shared by the copies of this service that the routes hold.
    std::shared_ptr<RenderSlots> m_renderSlots;
};
