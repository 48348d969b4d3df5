#pragma once
// The options of one command: "--name VALUE", "--name=VALUE" or a bare "--flag"; anything else is a UsageError.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class ArgumentList final {
public:
    // `valued` take a value, `flags` do not; "--help" is always known.
    ArgumentList(const QStringList& arguments, const QSet<QString>& valued, const QSet<QString>& flags);

    bool has(const QString& name) const { return m_values.contains(name); }
    std::optional<QString> value(const QString& name) const;

private:
    QHash<QString, QString> m_values;
};
