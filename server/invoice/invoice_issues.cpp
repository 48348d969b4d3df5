#include "invoice/invoice_issues.h"

#include "store/sql_statement.h"

namespace {

std::optional<QString> joined(const std::optional<InvoiceBuyer>& buyer) {
    return buyer ? std::optional(buyer->addressLines.join(QLatin1Char('\n'))) : std::nullopt;
}

std::optional<InvoiceBuyer> readBuyer(const SqlStatement& row, int column) {
    const auto name = row.optionalText(column);
    if (!name) {
        return std::nullopt;
    }
    const auto address = row.optionalText(column + 3).value_or(QString());
    return InvoiceBuyer{*name, row.optionalText(column + 1).value_or(QString()), row.optionalText(column + 2),
                        address.isEmpty() ? QStringList() : address.split(QLatin1Char('\n'))};
}

} // namespace

void InvoiceIssues::add(const InvoiceIssue& issue) {
    const auto& seller = issue.seller;
    const auto& buyer = issue.buyer;
    SqlStatement(m_db, QStringLiteral("INSERT INTO invoice_issues (id, invoice_id, kind, seller_tax_id, series,"
                                      " series_year, number, issue_date, total_amount, vat_amount, seller_legal_name,"
                                      " seller_street, seller_postal_code, seller_town, seller_province, seller_phone,"
                                      " seller_email, buyer_name, buyer_tax_id, buyer_country, buyer_address,"
                                      " issued_at, rectified_issue_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                      " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(issue.id)
        .bind(issue.invoiceId)
        .bind(issue.kind)
        .bind(issue.sellerTaxId())
        .bind(issue.series)
        .bind(issue.year)
        .bind(issue.number)
        .bind(issue.issueDate.toString(Qt::ISODate))
        .bind(issue.total)
        .bind(issue.vat)
        .bind(seller.legalName)
        .bind(seller.street)
        .bind(seller.postalCode)
        .bind(seller.town)
        .bind(seller.province)
        .bind(seller.phone)
        .bind(seller.email)
        .bind(buyer ? std::optional(buyer->name) : std::nullopt)
        .bind(buyer ? std::optional(buyer->taxId) : std::nullopt)
        .bind(buyer ? buyer->country : std::nullopt)
        .bind(joined(buyer))
        .bind(issue.issuedAtMs)
        .bind(issue.rectifiedIssueId)
        .exec();
}

std::optional<InvoiceIssue> InvoiceIssues::find(const QString& id) const {
    SqlStatement row(m_db, QStringLiteral("SELECT id, invoice_id, kind, seller_tax_id, series, series_year, number,"
                                          " issue_date, total_amount, vat_amount, seller_legal_name, seller_street,"
                                          " seller_postal_code, seller_town, seller_province, seller_phone,"
                                          " seller_email, buyer_name, buyer_tax_id, buyer_country, buyer_address,"
                                          " issued_at, cancelled_at, rectified_issue_id FROM invoice_issues"
                                          " WHERE id = ?"));
    if (!row.bind(id).exec()) {
        return std::nullopt;
    }
    InvoiceIssue issue;
    issue.id = row.text(0);
    issue.invoiceId = row.text(1);
    issue.kind = row.text(2);
    issue.series = row.text(4);
    issue.year = row.integer(5);
    issue.number = row.integer(6);
    issue.issueDate = QDate::fromString(row.text(7), Qt::ISODate);
    issue.total = row.integer(8);
    issue.vat = row.integer(9);
    issue.seller = {row.text(10), row.text(3),  row.text(11),         row.text(12),
                    row.text(13), row.text(14), row.optionalText(15), row.optionalText(16)};
    issue.buyer = readBuyer(row, 17);
    issue.issuedAtMs = row.integer(21);
    issue.cancelledAtMs = row.optionalInteger(22);
    issue.rectifiedIssueId = row.optionalText(23);
    return issue;
}

void InvoiceIssues::markCancelled(const QString& id, qint64 atMs) {
    SqlStatement(m_db, QStringLiteral("UPDATE invoice_issues SET cancelled_at = ? WHERE id = ?"))
        .bind(atMs)
        .bind(id)
        .exec();
}
