#include "invoice/invoice_numbering.h"

#include "store/sql_statement.h"

qint64 InvoiceNumbering::next(const QString& sellerTaxId, const QString& series, qint64 year) {
    SqlStatement(m_db, QStringLiteral("INSERT INTO invoice_number_series (seller_tax_id, series, series_year,"
                                      " last_number) VALUES (?, ?, ?, 0) ON CONFLICT DO NOTHING"))
        .bind(sellerTaxId)
        .bind(series)
        .bind(year)
        .exec();
    // The UPDATE locks the series row, so concurrent issues queue behind each other.
    SqlStatement(m_db, QStringLiteral("UPDATE invoice_number_series SET last_number = last_number + 1"
                                      " WHERE seller_tax_id = ? AND series = ? AND series_year = ?"))
        .bind(sellerTaxId)
        .bind(series)
        .bind(year)
        .exec();
    SqlStatement current(m_db, QStringLiteral("SELECT last_number FROM invoice_number_series"
                                              " WHERE seller_tax_id = ? AND series = ? AND series_year = ?"));
    current.bind(sellerTaxId).bind(series).bind(year).exec();
    return current.integer(0);
}
