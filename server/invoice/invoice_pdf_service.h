#pragma once
// The PDF of a sale's invoice for its owner. The data is read in one short transaction and the document is rendered
// after that transaction has ended, so rendering never holds a database lock that sales would wait for. Renders run
// on at most half the processors at once (at least one), so that a burst of them leaves processors for the sales; a
// request that finds no free turn within a short wait is told to come back (DomainError Unavailable) rather than
// holding its thread. The document of an invoice that did not change is kept and given again.

#include "invoice/invoice_document.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <semaphore>

class Clock;
class Database;
class RenderedPdfCache;

class InvoicePdfService final {
public:
    // `renderSlots` 0 gives half the processors, at least one.
    InvoicePdfService(Database& database, const Clock& clock, std::ptrdiff_t renderSlots,
                      std::chrono::milliseconds renderWait);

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
    std::chrono::milliseconds m_renderWait;
    // Shared by the copies of this service that the routes hold.
    std::shared_ptr<RenderSlots> m_renderSlots;
    std::shared_ptr<RenderedPdfCache> m_rendered;
};
