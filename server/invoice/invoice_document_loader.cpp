#include "invoice/invoice_document_loader.h"

#include "invoice/invoice_book.h"
#include "invoice/invoice_issues.h"
#include "invoice/invoice_qr.h"
#include "invoice/return_book.h"
#include "store/client_store.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

#include <QDateTime>

InvoiceDocument InvoiceDocumentLoader::load(const WorkshopRecord& workshop, const SaleRecord& sale,
                                            const InvoiceRecord& invoice, InvoiceLanguage language) const {
    InvoiceDocument document;
    document.language = language;
    document.workshopName = workshop.name;
    document.currency = sale.currency;
    document.vatBasisPoints = sale.vatBasisPoints;
    document.isFinal = invoice.status == SaleCodes::invoiceFinal();
    document.saleId = sale.id;
    const auto finalized = finalizedAtMs(invoice.id);
    const auto dayOf = document.isFinal && finalized ? *finalized : sale.createdAtMs;
    document.date = QDateTime::fromMSecsSinceEpoch(dayOf, workshop.zone()).date();
    document.year = invoice.year;
    document.number = invoice.number;
    if (workshop.seller.isComplete()) {
        document.seller = workshop.seller;
    }
    document.client = client(sale);
    // An issued invoice prints what it was issued with.
    const auto issue = document.isFinal && invoice.issueId ? InvoiceIssues(m_db).find(*invoice.issueId) : std::nullopt;
    if (issue) {
        document.kind = issue->kind;
        document.series = issue->series;
        document.date = issue->issueDate;
        document.seller = issue->seller;
        document.client = issuedClient(sale, *issue);
        document.qrText = InvoiceQr::url(issue->sellerTaxId(), issue->numberText(), issue->issueDate, issue->total);
    }
    for (const auto& line : SaleStore(m_db).lines(sale.id)) {
        document.lines.push_back({line.itemName, line.itemUpc, line.quantity, line.price, line.subtotal});
    }
    document.total = sale.totalAmount;
    document.paymentMethod = sale.paymentMethod;
    document.notes = sale.notes;
    return document;
}

InvoiceDocument InvoiceDocumentLoader::loadReturn(const WorkshopRecord& workshop, const SaleRecord& sale,
                                                  const IssuedReturn& issued, InvoiceLanguage language) const {
    const auto& issue = issued.invoice;
    InvoiceDocument document;
    document.language = language;
    document.workshopName = workshop.name;
    document.currency = sale.currency;
    document.vatBasisPoints = issued.vatBasisPoints;
    document.isFinal = true;
    document.saleId = sale.id;
    document.kind = issue.kind;
    document.series = issue.series;
    document.year = issue.year;
    document.number = issue.number;
    document.date = issue.issueDate;
    document.seller = issue.seller;
    document.client = issuedClient(sale, issue);
    document.qrText = InvoiceQr::url(issue.sellerTaxId(), issue.numberText(), issue.issueDate, issue.total);
    document.rectifies = RectifiedInvoice{issued.rectified.numberText(), issued.rectified.issueDate};
    for (const auto& line : issued.record.lines) {
        document.lines.push_back({line.itemName, line.itemUpc, -line.quantity, line.price, line.amount});
    }
    document.total = issue.total;
    document.paymentMethod = issued.record.paymentMethod;
    return document;
}

std::optional<InvoiceClient> InvoiceDocumentLoader::client(const SaleRecord& sale) const {
    if (!sale.clientId) {
        return std::nullopt;
    }
    const auto record = ClientStore(m_db).findInWorkshop(sale.workshopId, *sale.clientId);
    InvoiceClient client;
    // The name as it was when the sale was made; tax id and address as the client's record holds them.
    client.name = sale.clientName.value_or(record ? record->name : QString());
    if (record) {
        client.taxId = record->tin;
        client.addressLines = record->addressLines();
    }
    return client;
}

std::optional<InvoiceClient> InvoiceDocumentLoader::issuedClient(const SaleRecord& sale, const InvoiceIssue& issue) {
    if (issue.buyer) {
        return InvoiceClient{issue.buyer->name, issue.buyer->taxId, issue.buyer->addressLines};
    }
    // A simplified invoice names no buyer; the client's name, as it was when the sale was made, is a courtesy.
    if (sale.clientName) {
        return InvoiceClient{*sale.clientName, {}, {}};
    }
    return std::nullopt;
}

std::optional<qint64> InvoiceDocumentLoader::finalizedAtMs(const QString& invoiceId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT finalized_at FROM invoices WHERE id = ?"));
    return query.bind(invoiceId).exec() ? query.optionalInteger(0) : std::nullopt;
}
