#pragma once
// The PDF of a sale's invoice, or of a return's rectifying invoice, for its owner. The data is read in one short
// transaction and the document is rendered after that transaction has ended, so rendering never holds a database lock
// that sales would wait for. Renders run on at most half the processors at once (at least one), so that a burst of them
// leaves processors for the sales, and each user has at most one render at a time (RenderTurns), so that one user's
// requests cannot keep another's waiting. A request that finds no turn within a short wait, or whose render takes
// longer than the render limit, is told to come back (DomainError Unavailable) rather than holding its thread: a render
// cannot be stopped, so it goes on in a thread of its own, holding its user's turn, and its document is kept for the
// request that comes back. The document of an invoice that did not change is kept and given again.

#include "invoice/invoice_document.h"
#include "invoice/render_turns.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <string>

class Clock;
class Database;
class QThreadPool;
class RenderedPdfCache;

class InvoicePdfService final {
public:
    struct Limits {
        // Renders at once; 0 gives half the processors, at least one.
        std::ptrdiff_t concurrent = 0;
        // How long a request waits for its user's turn and a free slot.
        std::chrono::milliseconds turnWait{0};
        // How long a request waits for its render once it started.
        std::chrono::milliseconds renderWait{0};
    };

    InvoicePdfService(Database& database, const Clock& clock, const Limits& limits);

    // Throws DomainError NotFound when the sale is not one of the owner's or has no invoice yet.
    QByteArray current(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const;
    // Renders the invoice anew, first creating the sale's preliminary invoice when it has none. Throws DomainError
    // NotFound when the sale is not one of the owner's.
    QByteArray generate(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const;
    // The rectifying invoice of a return. Throws DomainError NotFound when the return is not one of the owner's.
    QByteArray rectifying(const QString& returnId, const QString& ownerId, InvoiceLanguage language) const;

private:
    QByteArray render(const InvoiceDocument& document, const QString& ownerId) const;
    std::future<QByteArray> startRender(const InvoiceDocument& document, const std::string& key,
                                        RenderTurns::Turn turn) const;

    Database& m_database;
    const Clock& m_clock;
    Limits m_limits;
    // Shared by the copies of this service that the routes hold. The renders go first when the last copy goes: they
    // are waited for while the turns they hold are still there, and none outlives the server.
    std::shared_ptr<RenderTurns> m_turns;
    std::shared_ptr<RenderedPdfCache> m_rendered;
    std::shared_ptr<QThreadPool> m_renders;
};
