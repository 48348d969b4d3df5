#include "invoice/invoice_book.h"

#include "invoice/invoice_issuer.h"
#include "invoice/invoice_issues.h"
#include "store/domain_error.h"
#include "store/invoice_number.h"
#include "store/record_id.h"
#include "store/sale_codes.h"
#include "store/sale_returns.h"
#include "store/sale_store.h"
#include "store/sql_statement.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

#include <map>

std::optional<InvoiceRecord> InvoiceBook::forSale(const QString& saleId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT i.id, i.sale_id, i.type, i.status, i.series_year, i.number,"
                                            " i.created_at, i.issue_id, ii.kind, ii.series, ii.series_year,"
                                            " ii.number, ii.cancelled_at FROM invoices i"
                                            " LEFT JOIN invoice_issues ii ON ii.id = i.issue_id WHERE i.sale_id = ?"));
    if (!query.bind(saleId).exec()) {
        return std::nullopt;
    }
    InvoiceRecord invoice{query.text(0),
                          query.text(1),
                          query.text(2),
                          query.text(3),
                          query.optionalInteger(4),
                          query.optionalInteger(5),
                          query.integer(6)};
    invoice.issueId = query.optionalText(7);
    invoice.numberText = InvoiceNumber::textOf(query.optionalText(9), query.optionalInteger(10),
                                               query.optionalInteger(11), invoice.year, invoice.number);
    if (invoice.issueId) {
        invoice.kind = query.text(8);
        invoice.year = query.integer(10);
        invoice.number = query.integer(11);
        invoice.recordState = query.optionalInteger(12) ? SaleCodes::recordCancelled() : SaleCodes::recordIssued();
    }
    return invoice;
}

void InvoiceBook::requireInvoiceable(const SaleRecord& sale) {
    if (sale.status == SaleCodes::cancelled() || sale.status == SaleCodes::refunded()) {
        throw DomainError::conflict("A " + sale.status.toLower().toStdString() + " sale gets no invoice")
            .withCode("sale_not_invoiceable", {{"status", sale.status.toStdString()}});
    }
}

InvoiceRecord InvoiceBook::createPreliminary(const SaleRecord& sale) {
    requireInvoiceable(sale);
    if (forSale(sale.id)) {
        throw DomainError::conflict("The sale already has an invoice").withCode("already_invoiced");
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
    const auto invoice = forSale(sale.id);
    if (!invoice) {
        throw DomainError::notFound("Invoice");
    }
    if (invoice->status == status) {
        return *invoice;
    }
    const auto lines = SaleStore(m_db).lines(sale.id);
    InvoiceIssuer issuer(m_db, m_nowMs);
    auto updated = *invoice;
    updated.status = status;
    if (status == SaleCodes::invoiceFinal()) {
        requireInvoiceable(sale);
        const auto issue = issuer.issue(invoice->id, sale, workshop, lines);
        moveStock(sale, lines, true, ledger);
        SqlStatement(m_db,
                     QStringLiteral("UPDATE invoices SET status = ?, issue_id = ?, finalized_at = ? WHERE id = ?"))
            .bind(status)
            .bind(issue.id)
            .bind(m_nowMs)
            .bind(invoice->id)
            .exec();
        updated.issueId = issue.id;
        updated.kind = issue.kind;
        updated.year = issue.year;
        updated.number = issue.number;
        updated.numberText = issue.numberText();
        updated.recordState = SaleCodes::recordIssued();
    } else {
        requireNoReturns(sale, *invoice);
        moveStock(sale, lines, false, ledger);
        // An invoice made final before there were issues has nothing to cancel.
        if (invoice->recordState == SaleCodes::recordIssued()) {
            issuer.cancel(*InvoiceIssues(m_db).find(*invoice->issueId));
            updated.recordState = SaleCodes::recordCancelled();
        }
        SqlStatement(m_db, QStringLiteral("UPDATE invoices SET status = ? WHERE id = ?"))
            .bind(status)
            .bind(invoice->id)
            .exec();
    }
    return updated;
}

void InvoiceBook::requireNoReturns(const SaleRecord& sale, const InvoiceRecord& invoice) const {
    // Its returns are rectifying invoices of it, and their stock is back already: it stands as they rectified it.
    if (SaleReturns(m_db).anyOfSale(sale.id)) {
        throw DomainError::conflict("Invoice " + invoice.numberText.value_or(QString()).toStdString() +
                                    " has returns, whose rectifying invoices rectify it; it can not be cancelled");
    }
}

InvoiceRecord InvoiceBook::issuePaid(const SaleRecord& sale, const WorkshopRecord& workshop, StockLedger& ledger) {
    createPreliminary(sale);
    return setStatus(sale, workshop, SaleCodes::invoiceFinal(), ledger);
}

void InvoiceBook::moveStock(const SaleRecord& sale, const std::vector<SaleLineRecord>& lines, bool takeOut,
                            StockLedger& ledger) {
    // One movement per item, so that an item sold on two lines is checked against its whole quantity.
    std::map<QString, qint64> quantities;
    for (const auto& line : lines) {
        quantities[line.itemId] += line.quantity;
    }
    const auto reason = takeOut ? StockLedger::Reason::InvoiceFinal : StockLedger::Reason::InvoicePreliminary;
    for (const auto& [itemId, quantity] : quantities) {
        ledger.apply(itemId, takeOut ? -quantity : quantity, reason, sale.id);
    }
}
