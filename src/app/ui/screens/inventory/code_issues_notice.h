#pragma once
// The inventory home's notice of items whose stored codes the shop has to sort out: a tinted box titled "Códigos de
// barras por revisar" / "Barcodes to check" with one line per item (two items that became one code, a wrong check
// digit). Hidden while there is none.

#include "models/dto/item_code_issue.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;

class CodeIssuesNotice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodeIssuesNotice)

public:
    explicit CodeIssuesNotice(QWidget* parent = nullptr);

    void setIssues(const QList<ItemCodeIssue>& issues);
    // The line of each issue, as shown.
    QStringList lines() const { return m_lines; }
    static QString lineOf(const ItemCodeIssue& issue);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    QStringList m_lines;
};
