#include "invoice/invoice_pdf_service.h"

#include "auth/clock.h"
#include "auth/random_bytes.h"
#include "invoice/invoice_book.h"
#include "invoice/invoice_document_loader.h"
#include "invoice/invoice_html.h"
#include "invoice/invoice_pdf_renderer.h"
#include "invoice/rendered_pdf_cache.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_store.h"
#include "store/workshop_store.h"

#include <QScopeGuard>
#include <algorithm>
#include <chrono>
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

constexpr qsizetype kRenderedBytes = 32 * 1024 * 1024;

std::ptrdiff_t renderSlotCount(std::ptrdiff_t configured) {
    if (configured > 0) {
        return configured;
    }
    return std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(std::thread::hardware_concurrency() / 2));
}

} // namespace

InvoicePdfService::InvoicePdfService(Database& database, const Clock& clock, std::ptrdiff_t renderSlots,
                                     std::chrono::milliseconds renderWait)
    : m_database(database), m_clock(clock), m_renderWait(renderWait),
      m_renderSlots(std::make_shared<RenderSlots>(renderSlotCount(renderSlots))),
      m_rendered(std::make_shared<RenderedPdfCache>(kRenderedBytes)) {}

QByteArray InvoicePdfService::render(const InvoiceDocument& document) const {
    // Everything the document prints is in its text, the language included, and in its QR code.
    const auto key = RandomBytes::digest(InvoiceHtml::build(document).toStdString() + '\n' +
                                         document.qrText.value_or(QString()).toStdString());
    if (auto kept = m_rendered->find(key)) {
        return *kept;
    }
    if (!m_renderSlots->try_acquire_for(m_renderWait)) {
        throw DomainError(DomainError::Kind::Unavailable, "Too many invoices are being rendered; try again shortly");
    }
    const auto releaseSlot = qScopeGuard([this] { m_renderSlots->release(); });
    auto pdf = InvoicePdfRenderer::render(document);
    m_rendered->keep(key, pdf);
    return pdf;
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
                // A request for the same sale created the invoice meanwhile: render that one. A sale refused an
                // invoice has none to render.
                auto created = documentOf(db, saleId, ownerId, language, now);
                if (error.kind() != DomainError::Kind::Conflict || !created) {
                    throw;
                }
                return created;
            }
            return documentOf(db, saleId, ownerId, language, now);
        });
    }
    return render(*document);
}
