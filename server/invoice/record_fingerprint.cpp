#include "invoice/record_fingerprint.h"

#include <QCryptographicHash>
#include <QStringList>
#include <utility>
#include <vector>

QString RecordFingerprint::input() const {
    std::vector<std::pair<QString, QString>> fields;
    if (cancellation) {
        fields = {{QStringLiteral("IDEmisorFacturaAnulada"), sellerTaxId},
                  {QStringLiteral("NumSerieFacturaAnulada"), invoiceNumber},
                  {QStringLiteral("FechaExpedicionFacturaAnulada"), issueDate},
                  {QStringLiteral("Huella"), previous},
                  {QStringLiteral("FechaHoraHusoGenRegistro"), generatedAt}};
    } else {
        fields = {{QStringLiteral("IDEmisorFactura"), sellerTaxId},
                  {QStringLiteral("NumSerieFactura"), invoiceNumber},
                  {QStringLiteral("FechaExpedicionFactura"), issueDate},
                  {QStringLiteral("TipoFactura"), invoiceKind},
                  {QStringLiteral("CuotaTotal"), vatTotal},
                  {QStringLiteral("ImporteTotal"), total},
                  {QStringLiteral("Huella"), previous},
                  {QStringLiteral("FechaHoraHusoGenRegistro"), generatedAt}};
    }
    QStringList pairs;
    for (const auto& [name, text] : fields) {
        pairs << name + QLatin1Char('=') + text.trimmed();
    }
    return pairs.join(QLatin1Char('&'));
}

QString RecordFingerprint::value() const {
    return QString::fromLatin1(
        QCryptographicHash::hash(input().toUtf8(), QCryptographicHash::Sha256).toHex().toUpper());
}
