#include "invoice/invoice_pdf_service.h"

#include "auth/clock.h"
#include "invoice/invoice_book.h"
#include "invoice/invoice_document_loader.h"
#include "invoice/invoice_pdf_renderer.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_store.h"
#include "store/workshop_store.h"

#include <QScopeGuard>
#include <algorithm>
#include <thread>

namespace {

// The document of the sale's invoice, or none when the sale has no invoice yet.
std::optional<InvoiceDocument> documentOf(QSqlDatabase& db, const QString& saleId, const QString& ownerId,
                                          InvoiceLanguage language, qint64 nowMs) {
    const auto sale = SaleStore(db).requireOwned(saleId, ownerId);
    const auto invoice = InvoiceBook(db, nowMs).forSale(sale.id);
    if (!invoice) {
        return std::nullopt;
    }
    const auto workshop = WorkshopStore(db).requireOwned(sale.workshopId, ownerId);
    return InvoiceDocumentLoader(db).load(workshop, sale, *invoice, language);
}

std::ptrdiff_t renderSlotCount() {
    return std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(std::thread::hardware_concurrency() / 2));
}

} // namespace

InvoicePdfService::InvoicePdfService(Database& database, const Clock& clock)
    : m_database(database), m_clock(clock), m_renderSlots(std::make_shared<RenderSlots>(renderSlotCount())) {}

QByteArray InvoicePdfService::render(const InvoiceDocument& document) const {
    m_renderSlots->acquire();
    const auto releaseSlot = qScopeGuard([this] { m_renderSlots->release(); });
    return InvoicePdfRenderer::render(document);
}

QByteArray InvoicePdfService::current(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const {
    const auto document =
        m_database.read([&](QSqlDatabase& db) { return documentOf(db, saleId, ownerId, language, m_clock.nowMs()); });
    if (!document) {
        throw DomainError(DomainError::Kind::NotFound, "The sale has no invoice yet");
    }
    return render(*document);
}

QByteArray InvoicePdfService::generate(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const {
    // Most sales asked for a PDF have their invoice already; only the others need the writer's lock.
    auto document =
        m_database.read([&](QSqlDatabase& db) { return documentOf(db, saleId, ownerId, language, m_clock.nowMs()); });
    if (!document) {
        document = m_database.write([&](QSqlDatabase& db) {
            const qint64 now = m_clock.nowMs();
            try {
                InvoiceBook(db, now).createPreliminary(SaleStore(db).requireOwned(saleId, ownerId));
            } catch (const DomainError& error) {
                // A request for the same sale created the invoice meanwhile: render that one.
                if (error.kind() != DomainError::Kind::Conflict) {
                    throw;
                }
            }
            return documentOf(db, saleId, ownerId, language, now);
        });
    }
    return render(*document);
}
