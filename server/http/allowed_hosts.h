#pragma once
// The names a request's Host header may give. A browser page from another site whose name was pointed at this
// machine (DNS rebinding) sends that site's name, so only the loopback name, addresses written as numbers and the
// names the operator configured are served.

#include <QString>
#include <QStringList>
#include <string>

class AllowedHosts final {
public:
    explicit AllowedHosts(const QStringList& configured);

    // A request without a Host header is allowed: every browser sends one.
    bool allows(const std::string& hostHeader) const;

private:
    static QString withoutPort(const QString& host);
    static bool isAddress(const QString& host);

    QStringList m_names;
};
