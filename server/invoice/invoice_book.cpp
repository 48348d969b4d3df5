#include "invoice/invoice_book.h"

#include "invoice/invoice_numbering.h"
#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/sql_statement.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

#include <QDateTime>
#include <map>

std::optional<InvoiceRecord> InvoiceBook::forSale(const QString& saleId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT id, sale_id, type, status, series_year, number, created_at"
                                            " FROM invoices WHERE sale_id = ?"));
    if (!query.bind(saleId).exec()) {
        return std::nullopt;
    }
    return InvoiceRecord{query.text(0),
                         query.text(1),
                         query.text(2),
                         query.text(3),
                         query.optionalInteger(4),
                         query.optionalInteger(5),
                         query.integer(6)};
}

InvoiceRecord InvoiceBook::createPreliminary(const SaleRecord& sale) {
    if (forSale(sale.id)) {
        throw DomainError::conflict("The sale already has an invoice");
    }
    InvoiceRecord invoice{
        RecordId::create(), sale.id, SaleCodes::invoiceStandard(), SaleCodes::invoicePreliminary(), std::nullopt,
        std::nullopt,       m_nowMs};
    SqlStatement(m_db, QStringLiteral("INSERT INTO invoices (id, sale_id, workshop_id, type, status, created_at)"
                                      " VALUES (?, ?, ?, ?, ?, ?)"))
        .bind(invoice.id)
        .bind(sale.id)
        .bind(sale.workshopId)
        .bind(invoice.type)
        .bind(invoice.status)
        .bind(m_nowMs)
        .exec();
    return invoice;
}

InvoiceRecord InvoiceBook::setStatus(const SaleRecord& sale, const WorkshopRecord& workshop, const QString& status,
                                     StockLedger& ledger) {
    // The invoice's row is locked first: the same change sent twice at once waits here for the first one to commit
    // and then finds it made, instead of moving the stock a second time.
    SqlStatement(m_db, QStringLiteral("UPDATE invoices SET status = status WHERE sale_id = ?")).bind(sale.id).exec();
    auto invoice = forSale(sale.id);
    if (!invoice) {
        throw DomainError::notFound("Invoice");
    }
    if (invoice->status == status) {
        return *invoice;
    }
    const bool toFinal = status == SaleCodes::invoiceFinal();
    if (toFinal) {
        requireSeller(workshop);
    }
    moveStock(sale, toFinal, ledger);
    if (toFinal && !invoice->number) {
        invoice->year = QDateTime::fromMSecsSinceEpoch(m_nowMs, workshop.zone()).date().year();
        invoice->number = InvoiceNumbering(m_db).next(workshop.id, *invoice->year);
        SqlStatement(m_db, QStringLiteral("UPDATE invoices SET series_year = ?, number = ?, finalized_at = ?"
                                          " WHERE id = ?"))
            .bind(*invoice->year)
            .bind(*invoice->number)
            .bind(m_nowMs)
            .bind(invoice->id)
            .exec();
    }
    invoice->status = status;
    SqlStatement(m_db, QStringLiteral("UPDATE invoices SET status = ? WHERE id = ?"))
        .bind(status)
        .bind(invoice->id)
        .exec();
    return *invoice;
}

void InvoiceBook::requireSeller(const WorkshopRecord& workshop) {
    const auto missing = workshop.seller.missingFields();
    if (!missing.isEmpty()) {
        throw DomainError::invalid("An invoice can not be issued until the workshop's seller identity is complete;"
                                   " missing: " +
                                   missing.join(QStringLiteral(", ")).toStdString());
    }
}

void InvoiceBook::moveStock(const SaleRecord& sale, bool takeOut, StockLedger& ledger) {
    // One movement per item, so that an item sold on two lines is checked against its whole quantity.
    std::map<QString, qint64> quantities;
    for (const auto& line : SaleStore(m_db).lines(sale.id)) {
        quantities[line.itemId] += line.quantity;
    }
    const auto reason = takeOut ? StockLedger::Reason::InvoiceFinal : StockLedger::Reason::InvoicePreliminary;
    for (const auto& [itemId, quantity] : quantities) {
        ledger.apply(itemId, takeOut ? -quantity : quantity, reason, sale.id);
    }
}
