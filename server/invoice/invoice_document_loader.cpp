#include "invoice/invoice_document_loader.h"

#include "invoice/invoice_book.h"
#include "store/client_store.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

#include <QDateTime>

namespace {

QStringList addressOf(const ClientRecord& client) {
    const auto present = [](const std::optional<QString>& value) { return value ? value->trimmed() : QString(); };
    QStringList lines;
    const QStringList parts = {
        present(client.streetLine1), present(client.streetLine2),
        QStringList{present(client.postalCode), present(client.city)}.join(QLatin1Char(' ')).trimmed(),
        present(client.state), present(client.countryCode)};
    for (const auto& part : parts) {
        if (!part.isEmpty()) {
            lines << part;
        }
    }
    return lines;
}

} // namespace

InvoiceDocument InvoiceDocumentLoader::load(const WorkshopRecord& workshop, const SaleRecord& sale,
                                            const InvoiceRecord& invoice, InvoiceLanguage language) const {
    InvoiceDocument document;
    document.language = language;
    document.workshopName = workshop.name;
    document.currency = sale.currency;
    document.vatBasisPoints = saleVatBasisPoints(sale.id);
    document.isFinal = invoice.status == SaleCodes::invoiceFinal();
    document.year = invoice.year;
    document.number = invoice.number;
    document.saleId = sale.id;
    const auto finalized = finalizedAtMs(invoice.id);
    const auto dayOf = document.isFinal && finalized ? *finalized : sale.createdAtMs;
    document.date = QDateTime::fromMSecsSinceEpoch(dayOf, workshop.zone()).date();
    document.client = client(sale);
    for (const auto& line : SaleStore(m_db).lines(sale.id)) {
        document.lines.push_back({line.itemName, line.itemUpc, line.quantity, line.price, line.subtotal});
    }
    document.total = sale.totalAmount;
    document.paymentMethod = sale.paymentMethod;
    document.notes = sale.notes;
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
        client.addressLines = addressOf(*record);
    }
    return client;
}

qint64 InvoiceDocumentLoader::saleVatBasisPoints(const QString& saleId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT vat_basis_points FROM sales WHERE id = ?"));
    return query.bind(saleId).exec() ? query.integer(0) : 0;
}

std::optional<qint64> InvoiceDocumentLoader::finalizedAtMs(const QString& invoiceId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT finalized_at FROM invoices WHERE id = ?"));
    return query.bind(invoiceId).exec() ? query.optionalInteger(0) : std::nullopt;
}
