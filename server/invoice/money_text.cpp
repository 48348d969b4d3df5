#include "money_text.h"

#include <QHash>

namespace {

QString symbolOf(const QString& currency) {
    static const QHash<QString, QString> symbols = {
        {QStringLiteral("EUR"), QStringLiteral("€")},
        {QStringLiteral("USD"), QStringLiteral("$")},
        {QStringLiteral("GBP"), QStringLiteral("£")},
    };
    const auto code = currency.toUpper();
    return symbols.value(code, code + QLatin1Char(' '));
}

QString twoDecimals(qint64 minorUnits) {
    // Through the unsigned magnitude, so that the most negative amount does not overflow.
    const quint64 magnitude = minorUnits < 0 ? 0 - static_cast<quint64>(minorUnits) : static_cast<quint64>(minorUnits);
    return QStringLiteral("%1%2.%3")
        .arg(minorUnits < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString MoneyText::format(qint64 minorUnits, const QString& currency) {
    return symbolOf(currency) + twoDecimals(minorUnits);
}

QString MoneyText::percent(qint64 basisPoints) {
    auto text = twoDecimals(basisPoints);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}
