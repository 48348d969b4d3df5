#include "http/allowed_hosts.h"

#include <QRegularExpression>

AllowedHosts::AllowedHosts(const QStringList& configured) : m_names{QStringLiteral("localhost")} {
    for (const auto& name : configured) {
        m_names << name.trimmed().toLower();
    }
}

bool AllowedHosts::allows(const std::string& hostHeader) const {
    if (hostHeader.empty()) {
        return true;
    }
    auto host = withoutPort(QString::fromStdString(hostHeader).trimmed().toLower());
    if (host.endsWith(QLatin1Char('.'))) {
        host.chop(1);
    }
    return isAddress(host) || m_names.contains(host);
}

QString AllowedHosts::withoutPort(const QString& host) {
    if (host.startsWith(QLatin1Char('['))) {
        const auto close = host.indexOf(QLatin1Char(']'));
        return close < 0 ? host : host.left(close + 1);
    }
    const auto colon = host.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? host : host.left(colon);
}

bool AllowedHosts::isAddress(const QString& host) {
    // No name is resolved for these, so no one else's name can stand behind them.
    static const QRegularExpression ipv4(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9a-f:.]+\\]$"));
    return ipv4.match(host).hasMatch() || ipv6.match(host).hasMatch();
}
