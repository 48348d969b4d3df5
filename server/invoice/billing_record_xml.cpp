#include "invoice/billing_record_xml.h"

#include "invoice/system_information.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

const QString BillingRecordXml::kNamespace = QStringLiteral(
    "https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/aplicaciones/es/aeat/tike/cont/ws/"
    "SuministroInformacion.xsd");

namespace {

// The schema's bounds for the texts that come from people (TextMax120Type, TextMax500Type).
constexpr qsizetype kMaxName = 120;
constexpr qsizetype kMaxDescription = 500;
// EU members, whose businesses are identified by their VAT number (IDType 02); other countries by the id of their
// country of residence (04).
const QSet<QString> kEuropeanUnion = {
    QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CY"), QStringLiteral("CZ"),
    QStringLiteral("DE"), QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("FI"), QStringLiteral("FR"),
    QStringLiteral("GR"), QStringLiteral("HR"), QStringLiteral("HU"), QStringLiteral("IE"), QStringLiteral("IT"),
    QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("MT"), QStringLiteral("NL"),
    QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("RO"), QStringLiteral("SE"), QStringLiteral("SI"),
    QStringLiteral("SK")};

class RecordWriter final {
public:
    explicit RecordWriter(QString& out) : m_xml(&out) {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(BillingRecordXml::kNamespace, QStringLiteral("sf"));
    }
    void open(const QString& name) { m_xml.writeStartElement(BillingRecordXml::kNamespace, name); }
    void close() { m_xml.writeEndElement(); }
    void text(const QString& name, const QString& value) {
        m_xml.writeTextElement(BillingRecordXml::kNamespace, name, value);
    }
    void finish() { m_xml.writeEndDocument(); }

    void invoiceId(const QString& suffix, const RecordFingerprint& record) {
        open(QStringLiteral("IDFactura"));
        text(QStringLiteral("IDEmisorFactura") + suffix, record.sellerTaxId);
        text(QStringLiteral("NumSerieFactura") + suffix, record.invoiceNumber);
        text(QStringLiteral("FechaExpedicionFactura") + suffix, record.issueDate);
        close();
    }

    void chaining(const std::optional<ChainLink>& previous) {
        open(QStringLiteral("Encadenamiento"));
        if (!previous) {
            text(QStringLiteral("PrimerRegistro"), QStringLiteral("S"));
        } else {
            open(QStringLiteral("RegistroAnterior"));
            text(QStringLiteral("IDEmisorFactura"), previous->sellerTaxId);
            text(QStringLiteral("NumSerieFactura"), previous->invoiceNumber);
            text(QStringLiteral("FechaExpedicionFactura"), previous->issueDate);
            text(QStringLiteral("Huella"), previous->fingerprint);
            close();
        }
        close();
    }

    void system(const SystemInformation& system) {
        open(QStringLiteral("SistemaInformatico"));
        text(QStringLiteral("NombreRazon"), system.producerName);
        text(QStringLiteral("NIF"), system.producerTaxId);
        text(QStringLiteral("NombreSistemaInformatico"), system.systemName);
        text(QStringLiteral("IdSistemaInformatico"), system.systemId);
        text(QStringLiteral("Version"), system.version);
        text(QStringLiteral("NumeroInstalacion"), system.installationNumber);
        // It keeps its records only for VERI*FACTU, and serves many taxpayers.
        text(QStringLiteral("TipoUsoPosibleSoloVerifactu"), QStringLiteral("S"));
        text(QStringLiteral("TipoUsoPosibleMultiOT"), QStringLiteral("S"));
        text(QStringLiteral("IndicadorMultiplesOT"),
             system.severalTaxpayers ? QStringLiteral("S") : QStringLiteral("N"));
        close();
    }

    void ending(const RecordFingerprint& record) {
        text(QStringLiteral("FechaHoraHusoGenRegistro"), record.generatedAt);
        text(QStringLiteral("TipoHuella"), QStringLiteral("01")); // SHA-256
        text(QStringLiteral("Huella"), record.value());
    }

    void buyer(const InvoiceBuyer& buyer) {
        open(QStringLiteral("Destinatarios"));
        open(QStringLiteral("IDDestinatario"));
        text(QStringLiteral("NombreRazon"), buyer.name.left(kMaxName));
        if (!buyer.country) {
            text(QStringLiteral("NIF"), buyer.taxId);
        } else {
            open(QStringLiteral("IDOtro"));
            text(QStringLiteral("CodigoPais"), *buyer.country);
            text(QStringLiteral("IDType"),
                 kEuropeanUnion.contains(*buyer.country) ? QStringLiteral("02") : QStringLiteral("04"));
            text(QStringLiteral("ID"), buyer.taxId);
            close();
        }
        close();
        close();
    }

    // A rectifying invoice by difference ("I"): its amounts are the change, and it names the invoice it rectifies.
    void rectification(const InvoiceIdentity& rectified) {
        text(QStringLiteral("TipoRectificativa"), QStringLiteral("I"));
        open(QStringLiteral("FacturasRectificadas"));
        open(QStringLiteral("IDFacturaRectificada"));
        text(QStringLiteral("IDEmisorFactura"), rectified.sellerTaxId);
        text(QStringLiteral("NumSerieFactura"), rectified.invoiceNumber);
        text(QStringLiteral("FechaExpedicionFactura"), rectified.issueDate);
        close();
        close();
    }

    void breakdown(const RecordFingerprint& record, const IssueContent& content) {
        open(QStringLiteral("Desglose"));
        open(QStringLiteral("DetalleDesglose"));
        text(QStringLiteral("Impuesto"), QStringLiteral("01"));              // VAT
        text(QStringLiteral("ClaveRegimen"), QStringLiteral("01"));          // the general scheme
        text(QStringLiteral("CalificacionOperacion"), QStringLiteral("S1")); // subject, not exempt
        text(QStringLiteral("TipoImpositivo"), BillingRecordXml::amount(content.vatBasisPoints));
        text(QStringLiteral("BaseImponibleOimporteNoSujeto"), BillingRecordXml::amount(content.taxBase));
        text(QStringLiteral("CuotaRepercutida"), record.vatTotal);
        close();
        close();
    }

private:
    QXmlStreamWriter m_xml;
};

} // namespace

QString BillingRecordXml::issue(const RecordFingerprint& record, const IssueContent& content,
                                const std::optional<ChainLink>& previous, const SystemInformation& system) {
    QString xml;
    RecordWriter out(xml);
    out.open(QStringLiteral("RegistroAlta"));
    out.text(QStringLiteral("IDVersion"), QStringLiteral("1.0"));
    out.invoiceId(QString(), record);
    out.text(QStringLiteral("NombreRazonEmisor"), content.sellerName.left(kMaxName));
    out.text(QStringLiteral("TipoFactura"), record.invoiceKind);
    if (content.rectified) {
        out.rectification(*content.rectified);
    }
    out.text(QStringLiteral("DescripcionOperacion"), content.description.left(kMaxDescription));
    if (content.buyer) {
        out.buyer(*content.buyer);
    }
    out.breakdown(record, content);
    out.text(QStringLiteral("CuotaTotal"), record.vatTotal);
    out.text(QStringLiteral("ImporteTotal"), record.total);
    out.chaining(previous);
    out.system(system);
    out.ending(record);
    out.close();
    out.finish();
    return xml;
}

QString BillingRecordXml::cancellation(const RecordFingerprint& record, const std::optional<ChainLink>& previous,
                                       const SystemInformation& system) {
    QString xml;
    RecordWriter out(xml);
    out.open(QStringLiteral("RegistroAnulacion"));
    out.text(QStringLiteral("IDVersion"), QStringLiteral("1.0"));
    out.invoiceId(QStringLiteral("Anulada"), record);
    out.chaining(previous);
    out.system(system);
    out.ending(record);
    out.close();
    out.finish();
    return xml;
}

std::optional<BillingRecordXml::Kept> BillingRecordXml::read(const QString& xml) {
    QXmlStreamReader reader(xml);
    Kept kept;
    QStringList path;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            path.removeLast();
            continue;
        }
        if (!reader.isStartElement()) {
            continue;
        }
        const auto name = reader.name().toString();
        if (path.isEmpty()) {
            if (reader.namespaceUri() != kNamespace ||
                (name != QLatin1String("RegistroAlta") && name != QLatin1String("RegistroAnulacion"))) {
                return std::nullopt;
            }
            sawRoot = true;
            kept.facts.cancellation = name == QLatin1String("RegistroAnulacion");
            path << name;
            continue;
        }
        const auto parent = path.last();
        path << name;
        // Only the elements whose text is read; the others are left to the loop, which reaches their children.
        QString* target = nullptr;
        if (parent == QLatin1String("IDFactura")) {
            if (name.startsWith(QLatin1String("IDEmisorFactura"))) {
                target = &kept.facts.sellerTaxId;
            } else if (name.startsWith(QLatin1String("NumSerieFactura"))) {
                target = &kept.facts.invoiceNumber;
            } else if (name.startsWith(QLatin1String("FechaExpedicionFactura"))) {
                target = &kept.facts.issueDate;
            }
        } else if (parent == QLatin1String("RegistroAnterior") && name == QLatin1String("Huella")) {
            target = &kept.facts.previous;
        } else if (path.size() == 2) {
            if (name == QLatin1String("TipoFactura")) {
                target = &kept.facts.invoiceKind;
            } else if (name == QLatin1String("CuotaTotal")) {
                target = &kept.facts.vatTotal;
            } else if (name == QLatin1String("ImporteTotal")) {
                target = &kept.facts.total;
            } else if (name == QLatin1String("FechaHoraHusoGenRegistro")) {
                target = &kept.facts.generatedAt;
            } else if (name == QLatin1String("Huella")) {
                target = &kept.fingerprint;
            }
        }
        if (target != nullptr) {
            *target = reader.readElementText();
            path.removeLast();
        }
    }
    if (reader.hasError() || !sawRoot) {
        return std::nullopt;
    }
    return kept;
}

QString BillingRecordXml::amount(qint64 minorUnits) {
    const auto sign = minorUnits < 0 ? QStringLiteral("-") : QString();
    const auto magnitude = minorUnits < 0 ? -minorUnits : minorUnits;
    return sign + QStringLiteral("%1.%2").arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString BillingRecordXml::date(const QDate& day) {
    return day.toString(QStringLiteral("dd-MM-yyyy"));
}
