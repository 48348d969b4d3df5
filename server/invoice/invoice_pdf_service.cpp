#include "invoice/invoice_pdf_service.h"

#include "auth/clock.h"
#include "auth/random_bytes.h"
#include "invoice/invoice_book.h"
#include "invoice/invoice_document_loader.h"
#include "invoice/invoice_html.h"
#include "invoice/invoice_pdf_renderer.h"
#include "invoice/rendered_pdf_cache.h"
#include "invoice/return_book.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_returns.h"
#include "store/sale_store.h"
#include "store/workshop_store.h"

#include <QScopeGuard>
#include <QThreadPool>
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

InvoicePdfService::InvoicePdfService(Database& database, const Clock& clock, const Limits& limits)
    : m_database(database), m_clock(clock), m_limits(limits),
      m_turns(std::make_shared<RenderTurns>(renderSlotCount(limits.concurrent))),
      m_rendered(std::make_shared<RenderedPdfCache>(kRenderedBytes)), m_renders(std::make_shared<QThreadPool>()) {
    m_renders->setMaxThreadCount(static_cast<int>(renderSlotCount(limits.concurrent)));
}

QByteArray InvoicePdfService::render(const InvoiceDocument& document, const QString& ownerId) const {
    // Everything the document prints is in its text, the language included, and in its QR code.
    const auto key = RandomBytes::digest(InvoiceHtml::build(document).toStdString() + '\n' +
                                         document.qrText.value_or(QString()).toStdString());
    if (auto kept = m_rendered->find(key)) {
        return *kept;
    }
    auto turn = m_turns->take(ownerId, m_limits.turnWait);
    if (!turn) {
        throw DomainError(DomainError::Kind::Unavailable, "Too many invoices are being rendered; try again shortly")
            .withCode("server_busy");
    }
    // The user's render that held the turn may have been of this document, left by a request that stopped waiting.
    if (auto kept = m_rendered->find(key)) {
        return *kept;
    }
    auto pdf = startRender(document, key, std::move(*turn));
    if (pdf.wait_for(m_limits.renderWait) != std::future_status::ready) {
        throw DomainError(DomainError::Kind::Unavailable, "The invoice is still being rendered; try again shortly")
            .withCode("server_busy");
    }
    return pdf.get();
}

std::future<QByteArray> InvoicePdfService::startRender(const InvoiceDocument& document, const std::string& key,
                                                       RenderTurns::Turn turn) const {
    auto task = std::make_shared<std::packaged_task<QByteArray()>>(
        [document, key, rendered = m_rendered, held = std::optional(std::move(turn))]() mutable {
            // Given back once the render ended, whether or not its request still waits, and before that request
            // hears of it: the user's next request finds the turn free and, when it asks for this document, kept.
            const auto giveBack = qScopeGuard([&held] { held.reset(); });
            auto pdf = InvoicePdfRenderer::render(document);
            rendered->keep(key, pdf);
            return pdf;
        });
    auto result = task->get_future();
    m_renders->start([task] { (*task)(); });
    return result;
}

QByteArray InvoicePdfService::current(const QString& saleId, const QString& ownerId, InvoiceLanguage language) const {
    const auto document =
        m_database.read([&](QSqlDatabase& db) { return documentOf(db, saleId, ownerId, language, m_clock.nowMs()); });
    if (!document) {
        throw DomainError(DomainError::Kind::NotFound, "The sale has no invoice yet");
    }
    return render(*document, ownerId);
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
    return render(*document, ownerId);
}

QByteArray InvoicePdfService::rectifying(const QString& returnId, const QString& ownerId,
                                         InvoiceLanguage language) const {
    const auto document = m_database.read([&](QSqlDatabase& db) {
        auto record = SaleReturns(db).requireOwned(returnId, ownerId);
        const auto sale = SaleStore(db).requireOwned(record.saleId, ownerId);
        const auto workshop = WorkshopStore(db).requireOwned(sale.workshopId, ownerId);
        const auto issued = ReturnBook(db, m_clock.nowMs()).issued(std::move(record), sale.vatBasisPoints);
        return InvoiceDocumentLoader(db).loadReturn(workshop, sale, issued, language);
    });
    return render(document, ownerId);
}
