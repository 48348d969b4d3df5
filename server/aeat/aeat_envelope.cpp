#include "aeat/aeat_envelope.h"

#include "invoice/billing_record_xml.h"

const QString AeatEnvelope::kBatchNamespace = QStringLiteral(
    "https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/aplicaciones/es/aeat/tike/cont/ws/"
    "SuministroLR.xsd");

namespace {

QByteArray party(const char* element, const AeatParty& who) {
    return QByteArray("<sf:") + element + "><sf:NombreRazon>" + who.name.toHtmlEscaped().toUtf8() +
           "</sf:NombreRazon><sf:NIF>" + who.taxId.toHtmlEscaped().toUtf8() + "</sf:NIF></sf:" + element + ">";
}

// The kept record without its XML declaration, which may only open a document.
QByteArray withoutDeclaration(const QString& record) {
    auto bytes = record.toUtf8();
    if (bytes.startsWith("<?xml")) {
        bytes.remove(0, bytes.indexOf("?>") + 2);
    }
    return bytes.trimmed();
}

} // namespace

QByteArray AeatEnvelope::build(const AeatParty& seller, const AeatParty& representative,
                               const std::vector<QString>& records) {
    QByteArray envelope;
    envelope.reserve(static_cast<qsizetype>(records.size()) * 2600 + 1024);
    envelope += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:sfLR=\"";
    envelope += kBatchNamespace.toUtf8();
    envelope += "\" xmlns:sf=\"";
    envelope += BillingRecordXml::kNamespace.toUtf8();
    envelope += "\"><soapenv:Header/><soapenv:Body><sfLR:RegFactuSistemaFacturacion><sfLR:Cabecera>";
    envelope += party("ObligadoEmision", seller);
    if (!representative.taxId.isEmpty()) {
        envelope += party("Representante", representative);
    }
    envelope += "</sfLR:Cabecera>";
    for (const auto& record : records) {
        envelope += "<sfLR:RegistroFactura>";
        envelope += withoutDeclaration(record);
        envelope += "</sfLR:RegistroFactura>";
    }
    envelope += "</sfLR:RegFactuSistemaFacturacion></soapenv:Body></soapenv:Envelope>";
    return envelope;
}
