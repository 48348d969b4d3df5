#include "invoice/invoice_qr.h"

#include "invoice/billing_record_xml.h"

#include <QUrl>
#include <qrencode.h>
#include <stdexcept>

const QString InvoiceQr::kValidationUrl =
    QStringLiteral("https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR");

QString InvoiceQr::url(const QString& sellerTaxId, const QString& number, const QDate& issueDate, qint64 total) {
    // Each value percent-encoded as UTF-8, as the tax agency's QR document asks: a series may hold '&' or '/'.
    const auto value = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return kValidationUrl + QStringLiteral("?nif=%1&numserie=%2&fecha=%3&importe=%4")
                                .arg(value(sellerTaxId), value(number), value(BillingRecordXml::date(issueDate)),
                                     value(BillingRecordXml::amount(total)));
}

InvoiceQr::Modules InvoiceQr::encode(const QString& text) {
    const auto bytes = text.toUtf8();
    QRcode* code = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (code == nullptr) {
        throw std::runtime_error("the invoice's QR code could not be made");
    }
    Modules modules;
    modules.width = code->width;
    modules.dark.reserve(static_cast<std::size_t>(code->width * code->width));
    for (int index = 0; index < code->width * code->width; ++index) {
        // The lowest bit of each byte is the module's colour; the others say what part of the symbol it is.
        modules.dark.push_back((code->data[index] & 1) != 0);
    }
    QRcode_free(code);
    return modules;
}
