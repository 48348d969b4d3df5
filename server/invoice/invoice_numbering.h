#pragma once
// The invoice series of a workshop: one per calendar year, numbered from 1 without gaps. A number is taken inside
// the transaction that finalises the invoice, so a failed finalisation leaves no hole and a number is never reused.

#include <QSqlDatabase>
#include <QString>

class InvoiceNumbering final {
public:
    explicit InvoiceNumbering(QSqlDatabase db) : m_db(std::move(db)) {}

    qint64 next(const QString& workshopId, qint64 year);

private:
    QSqlDatabase m_db;
};
