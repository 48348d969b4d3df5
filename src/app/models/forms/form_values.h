#pragma once
// What a submitted form hands to its owner: field name -> value in field order. A value is a qint64 for `int_`
// fields, a double for `double_` fields and the text as typed for every other kind.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class FormValues final {
public:
    // A name already present keeps its place and takes the new value.
    void insert(const QString& name, const QVariant& value);

    bool contains(const QString& name) const;
    // An invalid QVariant when absent.
    QVariant value(const QString& name) const;
    // The value as text; "" when absent.
    QString text(const QString& name) const;
    QStringList names() const;
    qsizetype size() const { return m_entries.size(); }

private:
    QList<QPair<QString, QVariant>> m_entries;
};
