#pragma once
// The PDF of a sale's invoice for its owner. The data is read in one short transaction and the document is rendered
// after that transaction has ended, so rendering never holds a database lock that sales would wait for.

#include "invoice/invoice_document.h"

#include <QByteArray>
#include <QString>

class Clock;
class Database;

class InvoicePdfService final {
public:
    InvoicePdfService(Database& database, const Clock& clock) : m_database(database), m_clock(clock) {}

    // Throws DomainError NotFound when the sale is not one of the owner's or has no invoice yet.
    QByteArray current(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const;
    // Renders the invoice anew, first creating the sale's preliminary invoice when it has none. Throws DomainError
    // NotFound when the sale is not one of the owner's.
    QByteArray generate(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const;

private:
    Database& m_database;
    const Clock& m_clock;
};
