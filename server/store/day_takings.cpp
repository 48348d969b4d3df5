#include "store/day_takings.h"

#include "store/cash_movement_store.h"
#include "store/invoice_number.h"
#include "store/local_day.h"
#include "store/sale_codes.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

#include <map>

DayFigures DayTakings::of(const WorkshopRecord& workshop, const QDate& day) const {
    const auto [fromMs, untilMs] = LocalDay::bounds(day, workshop.zone());
    DayFigures figures;
    figures.day = day;
    addSales(figures, workshop.id, fromMs, untilMs);
    addIssued(figures, workshop.id, fromMs, untilMs);
    addMovements(figures, workshop.id, fromMs, untilMs);
    return figures;
}

// Takings are the sales paid that day. A refund is a sale recorded REFUNDED, whose money left the drawer on the day it
// was recorded, or a return of goods (see addReturns). A cancelled sale moved no money and is only reported. The VAT of
// each sale is taken out of its total as its invoice does (VatBreakdown: the base rounded half up), summed per rate;
// refunds take theirs back.
void DayTakings::addSales(DayFigures& figures, const QString& workshopId, qint64 fromMs, qint64 untilMs) const {
    const auto& takings = SaleCodes::takings();
    SqlStatement query(m_db, QStringLiteral("SELECT status, payment_method, vat_basis_points, COUNT(*),"
                                            " SUM(total_amount),"
                                            " SUM((total_amount * 20000 + 10000 + vat_basis_points)"
                                            " / (20000 + 2 * vat_basis_points))"
                                            " FROM sales WHERE workshop_id = ? AND created_at >= ? AND created_at < ?"
                                            " AND status IN (?, ?, ?, ?)"
                                            " GROUP BY status, payment_method, vat_basis_points"));
    query.bind(workshopId).bind(fromMs).bind(untilMs);
    query.bind(takings[0]).bind(takings[1]).bind(SaleCodes::refunded()).bind(SaleCodes::cancelled());
    std::map<qint64, VatRateTotal, std::greater<>> rates;
    for (bool row = query.exec(); row; row = query.next()) {
        const auto status = query.text(0);
        const auto method = query.optionalText(1);
        const qint64 count = query.integer(3);
        const qint64 total = query.integer(4);
        if (status == SaleCodes::cancelled()) {
            figures.cancelled.count += count;
            figures.cancelled.total += total;
            continue;
        }
        const bool refund = status == SaleCodes::refunded();
        DayFigures::addTo(refund ? figures.refunds : figures.sales, method, count, total);
        if (method == SaleCodes::cash()) {
            (refund ? figures.cashRefunds : figures.cashSales) += total;
        }
        auto& rate = rates[query.integer(2)];
        rate.basisPoints = query.integer(2);
        rate.total += refund ? -total : total;
        rate.base += refund ? -query.integer(5) : query.integer(5);
    }
    addReturns(figures, rates, workshopId, fromMs, untilMs);
    DayFigures::sortByMethod(figures.sales);
    DayFigures::sortByMethod(figures.refunds);
    for (auto& [basisPoints, rate] : rates) {
        rate.vat = rate.total - rate.base;
        figures.vat.push_back(rate);
    }
}

// A return's amounts are stored negative, as its rectifying invoice prints them.
void DayTakings::addReturns(DayFigures& figures, std::map<qint64, VatRateTotal, std::greater<>>& rates,
                            const QString& workshopId, qint64 fromMs, qint64 untilMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT r.payment_method, s.vat_basis_points, COUNT(*),"
                                            " SUM(r.total_amount), SUM(r.vat_amount)"
                                            " FROM sale_returns r JOIN sales s ON s.id = r.sale_id"
                                            " WHERE r.workshop_id = ? AND r.created_at >= ? AND r.created_at < ?"
                                            " GROUP BY r.payment_method, s.vat_basis_points"));
    for (bool row = query.bind(workshopId).bind(fromMs).bind(untilMs).exec(); row; row = query.next()) {
        const auto method = query.optionalText(0);
        const qint64 refunded = -query.integer(3);
        DayFigures::addTo(figures.refunds, method, query.integer(2), refunded);
        if (method == SaleCodes::cash()) {
            figures.cashRefunds += refunded;
        }
        auto& rate = rates[query.integer(1)];
        rate.basisPoints = query.integer(1);
        rate.total -= refunded;
        rate.base -= refunded + query.integer(4);
    }
}

// Simplified invoices are the day's tickets, full ones its invoices; numbers are per seller, whose series other
// workshops may share, so first and last are this workshop's.
void DayTakings::addIssued(DayFigures& figures, const QString& workshopId, qint64 fromMs, qint64 untilMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT i.kind, i.series, i.series_year, COUNT(*), MIN(i.number),"
                                            " MAX(i.number) FROM invoice_issues i"
                                            " JOIN invoices v ON v.id = i.invoice_id"
                                            " WHERE v.workshop_id = ? AND i.issued_at >= ? AND i.issued_at < ?"
                                            " GROUP BY i.kind, i.series, i.series_year ORDER BY i.series_year"));
    for (bool row = query.bind(workshopId).bind(fromMs).bind(untilMs).exec(); row; row = query.next()) {
        auto& issued = query.text(0) == SaleCodes::simplifiedInvoice() ? figures.tickets : figures.invoices;
        const auto series = query.text(1);
        const qint64 year = query.integer(2);
        issued.count += query.integer(3);
        if (!issued.first) {
            issued.first = InvoiceNumber{series, year, query.integer(4)}.text();
        }
        issued.last = InvoiceNumber{series, year, query.integer(5)}.text();
    }
}

void DayTakings::addMovements(DayFigures& figures, const QString& workshopId, qint64 fromMs, qint64 untilMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT kind, SUM(amount) FROM cash_movements"
                                            " WHERE workshop_id = ? AND created_at >= ? AND created_at < ?"
                                            " GROUP BY kind"));
    for (bool row = query.bind(workshopId).bind(fromMs).bind(untilMs).exec(); row; row = query.next()) {
        if (query.text(0) == CashMovementStore::in()) {
            figures.cashIn = query.integer(1);
        } else if (query.text(0) == CashMovementStore::out()) {
            figures.cashOut = query.integer(1);
        }
    }
}
