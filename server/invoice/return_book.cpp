#include "invoice/return_book.h"

#include "invoice/invoice_book.h"
#include "invoice/invoice_issuer.h"
#include "invoice/invoice_issues.h"
#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/sql_statement.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

#include <map>
#include <set>

namespace {

// The part of a line's subtotal that its first `units` units bear, to the nearest minor unit. A return is refunded
// the difference of two such parts, so the returns of a whole line add up to its subtotal, discount included.
qint64 shareOf(const SaleLineRecord& line, qint64 units) {
    const __int128 scaled = static_cast<__int128>(line.subtotal) * units * 2 + line.quantity;
    return static_cast<qint64>(scaled / (static_cast<__int128>(line.quantity) * 2));
}

std::string lineField(std::size_t index, const std::string& field) {
    return "Field 'lines[" + std::to_string(index) + "]." + field + "'";
}

} // namespace

IssuedReturn ReturnBook::record(const SaleRecord& sale, const WorkshopRecord& workshop, const NewReturn& request,
                                StockLedger& ledger, const QString& userId,
                                const std::optional<OperationKey>& operation) {
    const auto rectified = requireRectifiable(sale);
    SaleReturnRecord record;
    record.id = RecordId::create();
    record.saleId = sale.id;
    record.workshopId = sale.workshopId;
    record.paymentMethod = request.paymentMethod;
    record.createdAtMs = m_nowMs;
    record.lines = returnLines(SaleStore(m_db).lines(sale.id), request);
    for (const auto& line : record.lines) {
        record.total += line.amount;
    }
    const auto invoice =
        InvoiceIssuer(m_db, m_nowMs)
            .rectify(rectified, workshop, record.total, sale.vatBasisPoints, descriptionOf(record.lines));
    record.issueId = invoice.id;
    record.vat = invoice.vat;
    countReturned(sale.id, record.lines);
    putStockBack(sale.id, record.lines, ledger);
    SaleReturns(m_db).add(record, userId, operation);
    return {record, invoice, rectified, sale.vatBasisPoints};
}

std::vector<IssuedReturn> ReturnBook::ofSale(const SaleRecord& sale) const {
    std::vector<IssuedReturn> returns;
    for (auto& record : SaleReturns(m_db).ofSale(sale.id)) {
        returns.push_back(issued(std::move(record), sale.vatBasisPoints));
    }
    return returns;
}

IssuedReturn ReturnBook::issued(SaleReturnRecord record, qint64 vatBasisPoints) const {
    const InvoiceIssues issues(m_db);
    auto invoice = *issues.find(record.issueId);
    auto rectified = *issues.find(*invoice.rectifiedIssueId);
    return {std::move(record), std::move(invoice), std::move(rectified), vatBasisPoints};
}

InvoiceIssue ReturnBook::requireRectifiable(const SaleRecord& sale) const {
    if (sale.status == SaleCodes::cancelled() || sale.status == SaleCodes::refunded()) {
        throw DomainError::conflict("A " + sale.status.toLower().toStdString() + " sale takes no return");
    }
    // The invoice's row is locked first: a second return of the sale, or a change of the invoice's status, waits
    // here until this one has committed, and then reads what it left.
    SqlStatement(m_db, QStringLiteral("UPDATE invoices SET status = status WHERE sale_id = ?")).bind(sale.id).exec();
    const auto invoice = InvoiceBook(m_db, m_nowMs).forSale(sale.id);
    if (!invoice) {
        throw DomainError::conflict("The sale has no invoice; only a sale whose invoice is final takes a return");
    }
    const auto number = invoice->numberText.value_or(QString()).toStdString();
    if (invoice->status != SaleCodes::invoiceFinal()) {
        throw DomainError::conflict(invoice->recordState == SaleCodes::recordCancelled()
                                        ? "Invoice " + number +
                                              " was cancelled; only a sale whose invoice is final takes a return"
                                        : "The sale's invoice is preliminary (an albarán); only a sale whose invoice"
                                          " is final takes a return");
    }
    if (!invoice->issueId) {
        throw DomainError::conflict("Invoice " + number +
                                    " was made final before there were billing records and can not be rectified;"
                                    " turn it back to preliminary and make it final again to issue it anew");
    }
    return *InvoiceIssues(m_db).find(*invoice->issueId);
}

std::vector<SaleReturnLine> ReturnBook::returnLines(const std::vector<SaleLineRecord>& sold, const NewReturn& request) {
    std::vector<SaleReturnLine> lines;
    std::set<qint64> named;
    for (std::size_t i = 0; i < request.lines.size(); ++i) {
        const auto& asked = request.lines[i];
        if (asked.saleLine < 0 || static_cast<std::size_t>(asked.saleLine) >= sold.size()) {
            throw DomainError::invalid(lineField(i, "line_id") + " is not a line of this sale");
        }
        if (!named.insert(asked.saleLine).second) {
            throw DomainError::invalid(lineField(i, "line_id") + " names a line already listed");
        }
        const auto& line = sold[static_cast<std::size_t>(asked.saleLine)];
        const qint64 left = line.quantity - line.returnedQuantity;
        if (asked.quantity > left) {
            throw DomainError::conflict(QStringLiteral("Only %1 of '%2' (line %3) left to return: %4 sold, %5 already"
                                                       " returned; %6 asked")
                                            .arg(left)
                                            .arg(line.itemName)
                                            .arg(line.position)
                                            .arg(line.quantity)
                                            .arg(line.returnedQuantity)
                                            .arg(asked.quantity)
                                            .toStdString());
        }
        const qint64 before = shareOf(line, line.returnedQuantity);
        const qint64 after = shareOf(line, line.returnedQuantity + asked.quantity);
        lines.push_back(
            {line.position, line.itemId, line.itemName, line.itemUpc, asked.quantity, line.price, before - after});
    }
    return lines;
}

void ReturnBook::countReturned(const QString& saleId, const std::vector<SaleReturnLine>& lines) {
    SaleStore sales(m_db);
    for (const auto& line : lines) {
        if (!sales.countReturned(saleId, line.saleLine, line.quantity)) {
            throw DomainError::conflict("Another return of this sale took these units back meanwhile; look at the"
                                        " sale again");
        }
    }
}

void ReturnBook::putStockBack(const QString& saleId, const std::vector<SaleReturnLine>& lines, StockLedger& ledger) {
    // One movement per item, as a sale takes it out.
    std::map<QString, qint64> quantities;
    for (const auto& line : lines) {
        quantities[line.itemId] += line.quantity;
    }
    for (const auto& [itemId, quantity] : quantities) {
        ledger.apply(itemId, quantity, StockLedger::Reason::Return, saleId);
    }
}

QString ReturnBook::descriptionOf(const std::vector<SaleReturnLine>& lines) {
    QStringList names;
    for (const auto& line : lines) {
        if (!names.contains(line.itemName)) {
            names << line.itemName;
        }
    }
    return QStringLiteral("Devolución: ") + names.join(QStringLiteral(", "));
}
