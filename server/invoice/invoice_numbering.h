#pragma once
// The invoice series of a seller: one per tax id, kind and calendar year, numbered from 1 without gaps, so that
// workshops sharing a tax id share its series and no number is given twice under one NIF. A number is taken inside
// the transaction that issues the invoice, so a failed issue leaves no hole, and a number is never given again.

#include <QSqlDatabase>
#include <QString>

class InvoiceNumbering final {
public:
    explicit InvoiceNumbering(QSqlDatabase db) : m_db(std::move(db)) {}

    qint64 next(const QString& sellerTaxId, const QString& series, qint64 year);

private:
    QSqlDatabase m_db;
};
