#include "invoice/invoice_numbering.h"

#include "store/sql_statement.h"

qint64 InvoiceNumbering::next(const QString& workshopId, qint64 year) {
    SqlStatement(m_db, QStringLiteral("INSERT INTO invoice_series (workshop_id, series_year, last_number)"
                                      " VALUES (?, ?, 0) ON CONFLICT DO NOTHING"))
        .bind(workshopId)
        .bind(year)
        .exec();
    // The UPDATE locks the series row, so concurrent finalisations queue behind each other.
    SqlStatement(m_db, QStringLiteral("UPDATE invoice_series SET last_number = last_number + 1"
                                      " WHERE workshop_id = ? AND series_year = ?"))
        .bind(workshopId)
        .bind(year)
        .exec();
    SqlStatement current(m_db, QStringLiteral("SELECT last_number FROM invoice_series"
                                              " WHERE workshop_id = ? AND series_year = ?"));
    current.bind(workshopId).bind(year).exec();
    return current.integer(0);
}
