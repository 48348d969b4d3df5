#include "invoice/invoice_numbering.h"

#include "store/sql_statement.h"

qint64 InvoiceNumbering::next(const QString& sellerTaxId, const QString& series, qint64 year) {
    // One statement: the series row is made or counted on, and stays locked until the commit, so concurrent issues
    // queue behind each other.
    SqlStatement next(m_db, QStringLiteral("INSERT INTO invoice_number_series (seller_tax_id, series, series_year,"
                                           " last_number) VALUES (?, ?, ?, 1)"
                                           " ON CONFLICT (seller_tax_id, series, series_year)"
                                           " DO UPDATE SET last_number = invoice_number_series.last_number + 1"
                                           " RETURNING last_number"));
    next.bind(sellerTaxId).bind(series).bind(year).exec();
    return next.integer(0);
}
