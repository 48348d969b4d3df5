#include "invoice/invoice_issuer.h"

#include "invoice/billing_chain.h"
#include "invoice/invoice_issues.h"
#include "invoice/invoice_numbering.h"
#include "invoice/money_text.h"
#include "invoice/vat_breakdown.h"
#include "store/client_store.h"
#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/tax_id.h"
#include "store/workshop_store.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString kEuro = QStringLiteral("EUR");
// The tax agency's record takes a foreign tax id of at most 20 characters (IDOtro/ID).
constexpr qsizetype kMaxForeignTaxId = 20;

void requireSeller(const WorkshopRecord& workshop) {
    const auto missing = workshop.seller.missingFields();
    if (!missing.isEmpty()) {
        const auto listed = missing.join(QStringLiteral(", ")).toStdString();
        throw DomainError::invalid("An invoice can not be issued until the workshop's seller identity is complete;"
                                   " missing: " +
                                   listed)
            .withCode("seller_incomplete", {{"missing", listed}});
    }
}

// A country other than Spain, from a client's two-letter code; none for Spain or a code that is not one.
std::optional<QString> foreignCountry(const std::optional<QString>& code) {
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    const auto country = code ? code->trimmed().toUpper() : QString();
    if (!twoLetters.match(country).hasMatch() || country == QLatin1String("ES")) {
        return std::nullopt;
    }
    return country;
}

QString kindFor(const std::optional<InvoiceBuyer>& buyer, const SaleRecord& sale, const WorkshopRecord& workshop) {
    if (buyer) {
        return SaleCodes::fullInvoice();
    }
    if (sale.totalAmount <= workshop.simplifiedInvoiceLimit) {
        return SaleCodes::simplifiedInvoice();
    }
    const auto limit = MoneyText::format(workshop.simplifiedInvoiceLimit, kEuro).toStdString();
    throw DomainError::invalid("A sale above the workshop's simplified invoice limit of " + limit +
                               " needs a full invoice: choose a client with a tax id")
        .withCode("above_simplified_limit", {{"limit_minor", std::to_string(workshop.simplifiedInvoiceLimit)}});
}

} // namespace

InvoiceIssue InvoiceIssuer::issue(const QString& invoiceId, const SaleRecord& sale, const WorkshopRecord& workshop,
                                  const std::vector<SaleLineRecord>& lines) {
    requireSeller(workshop);
    // The billing record's amounts are euros, and so must the invoice's VAT be; no rate of exchange is kept.
    if (sale.currency != kEuro) {
        throw DomainError::invalid("Invoices are issued in euros; this workshop sells in " +
                                   sale.currency.toStdString());
    }
    InvoiceIssue issue;
    issue.id = RecordId::create();
    issue.invoiceId = invoiceId;
    issue.buyer = buyerOf(sale);
    issue.kind = kindFor(issue.buyer, sale, workshop);
    issue.series = issue.kind == SaleCodes::fullInvoice() ? QStringLiteral("F") : QStringLiteral("T");
    issue.issueDate = QDateTime::fromMSecsSinceEpoch(m_nowMs, workshop.zone()).date();
    issue.year = issue.issueDate.year();
    issue.seller = workshop.seller;
    issue.number = InvoiceNumbering(m_db).next(issue.sellerTaxId(), issue.series, issue.year);
    issue.total = sale.totalAmount;
    issue.vat = VatBreakdown::ofTotal(sale.totalAmount, sale.vatBasisPoints).vat;
    issue.issuedAtMs = m_nowMs;
    InvoiceIssues(m_db).add(issue);
    BillingChain(m_db, m_nowMs).recordIssue(issue, descriptionOf(lines), sale.vatBasisPoints);
    return issue;
}

InvoiceIssue InvoiceIssuer::rectify(const InvoiceIssue& rectified, const WorkshopRecord& workshop, qint64 total,
                                    qint64 vatBasisPoints, const QString& description) {
    const bool full = rectified.kind == SaleCodes::fullInvoice();
    InvoiceIssue issue;
    issue.id = RecordId::create();
    issue.invoiceId = rectified.invoiceId;
    issue.kind = full ? SaleCodes::rectifyingFull() : SaleCodes::rectifyingSimplified();
    // Rectifying invoices go in series of their own (RD 1619/2012 art. 6.1.a), one for each kind.
    issue.series = full ? QStringLiteral("R") : QStringLiteral("RT");
    issue.issueDate = QDateTime::fromMSecsSinceEpoch(m_nowMs, workshop.zone()).date();
    issue.year = issue.issueDate.year();
    // The series and the chain are the rectified invoice's seller's, whatever the workshop says now.
    issue.seller = rectified.seller;
    issue.buyer = rectified.buyer;
    issue.number = InvoiceNumbering(m_db).next(issue.sellerTaxId(), issue.series, issue.year);
    issue.total = total;
    issue.vat = VatBreakdown::ofTotal(total, vatBasisPoints).vat;
    issue.issuedAtMs = m_nowMs;
    issue.rectifiedIssueId = rectified.id;
    InvoiceIssues(m_db).add(issue);
    BillingChain(m_db, m_nowMs).recordIssue(issue, description, vatBasisPoints, rectified);
    return issue;
}

void InvoiceIssuer::cancel(const InvoiceIssue& issue) {
    InvoiceIssues(m_db).markCancelled(issue.id, m_nowMs);
    BillingChain(m_db, m_nowMs).recordCancellation(issue);
}

QString InvoiceIssuer::descriptionOf(const std::vector<SaleLineRecord>& lines) {
    QStringList names;
    for (const auto& line : lines) {
        if (!names.contains(line.itemName)) {
            names << line.itemName;
        }
    }
    return names.join(QStringLiteral(", "));
}

std::optional<InvoiceBuyer> InvoiceIssuer::buyerOf(const SaleRecord& sale) const {
    if (!sale.clientId) {
        return std::nullopt;
    }
    const auto client = ClientStore(m_db).findInWorkshop(sale.workshopId, *sale.clientId);
    if (!client || client->tin.trimmed().isEmpty()) {
        return std::nullopt;
    }
    InvoiceBuyer buyer;
    // The name as it was when the sale was made.
    buyer.name = sale.clientName.value_or(client->name);
    buyer.country = foreignCountry(client->countryCode);
    buyer.addressLines = client->addressLines();
    if (buyer.country) {
        buyer.taxId = client->tin.trimmed();
        if (buyer.taxId.size() > kMaxForeignTaxId) {
            throw DomainError::invalid("The client's foreign tax id may have at most 20 characters for an invoice");
        }
        return buyer;
    }
    buyer.taxId = TaxId::normalized(client->tin);
    if (const auto fault = TaxId::fault(buyer.taxId)) {
        throw DomainError::invalid("The client's tax id " + buyer.taxId.toStdString() + " " + *fault +
                                   ": correct it in the client's details, or sell to the walk-in client for a"
                                   " simplified invoice")
            .withCode("client_tax_id_invalid", {{"tax_id", buyer.taxId.toStdString()}});
    }
    return buyer;
}
