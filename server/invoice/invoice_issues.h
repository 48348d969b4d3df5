#pragma once
// The invoice_issues table: every issue of every invoice, cancelled ones included.

#include "invoice/invoice_issue.h"

#include <QSqlDatabase>
#include <optional>

class InvoiceIssues final {
public:
    explicit InvoiceIssues(QSqlDatabase db) : m_db(std::move(db)) {}

    void add(const InvoiceIssue& issue);
    std::optional<InvoiceIssue> find(const QString& id) const;
    void markCancelled(const QString& id, qint64 atMs);

private:
    QSqlDatabase m_db;
};
