#include "server/aeat_stand_in.h"

#include "server/aeat_test_certificates.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>
#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <stdexcept>

namespace {

const QString kAnswerNamespace = QStringLiteral(
    "https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/aplicaciones/es/aeat/tike/cont/ws/"
    "RespuestaSuministro.xsd");
const QString kRecordNamespace = QStringLiteral(
    "https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/aplicaciones/es/aeat/tike/cont/ws/"
    "SuministroInformacion.xsd");
const QString kSoapNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

bool named(xmlNodePtr node, const char* name) {
    return node != nullptr && node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

xmlNodePtr firstElement(xmlNodePtr node) {
    for (auto* child = node == nullptr ? nullptr : node->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            return child;
        }
    }
    return nullptr;
}

xmlNodePtr childNamed(xmlNodePtr node, const char* name) {
    for (auto* child = node == nullptr ? nullptr : node->children; child != nullptr; child = child->next) {
        if (named(child, name)) {
            return child;
        }
    }
    return nullptr;
}

// The text of the first element below `node` with that local name.
QString textOf(xmlNodePtr node, const char* name) {
    for (auto* child = node->children; child != nullptr; child = child->next) {
        if (named(child, name)) {
            xmlChar* content = xmlNodeGetContent(child);
            const auto text = QString::fromUtf8(reinterpret_cast<const char*>(content)).trimmed();
            xmlFree(content);
            return text;
        }
        if (child->type == XML_ELEMENT_NODE) {
            if (auto found = textOf(child, name); !found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

struct Record {
    QString sellerTaxId;
    QString invoiceNumber;
    QString issueDate;
    QString operation;
};

Record recordOf(xmlNodePtr record) {
    if (named(record, "RegistroAnulacion")) {
        return {textOf(record, "IDEmisorFacturaAnulada"), textOf(record, "NumSerieFacturaAnulada"),
                textOf(record, "FechaExpedicionFacturaAnulada"), QStringLiteral("Anulacion")};
    }
    return {textOf(record, "IDEmisorFactura"), textOf(record, "NumSerieFactura"),
            textOf(record, "FechaExpedicionFactura"), QStringLiteral("Alta")};
}

std::string fault(const QString& text) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope xmlns:env=\"") + kSoapNamespace +
            QStringLiteral("\"><env:Body><env:Fault><faultcode>env:Client</faultcode><faultstring>") +
            text.toHtmlEscaped() + QStringLiteral("</faultstring></env:Fault></env:Body></env:Envelope>"))
        .toStdString();
}

} // namespace

// The schema loaded once; checks the batch inside each request and keeps what libxml2 says is wrong.
struct AeatStandIn::Validator {
    explicit Validator(const QString& path) {
        auto* parser = xmlSchemaNewParserCtxt(QFile::encodeName(path).constData());
        schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        if (schema == nullptr) {
            throw std::runtime_error("the stand-in AEAT can not read the schema " + path.toStdString());
        }
    }
    ~Validator() { xmlSchemaFree(schema); }

    // Empty when the batch is valid.
    QString errors(xmlNodePtr batch) const {
        xmlDocPtr alone = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlDocSetRootElement(alone, xmlDocCopyNode(batch, alone, 1));
        xmlReconciliateNs(alone, xmlDocGetRootElement(alone));
        QString found;
        auto* context = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(
            context,
            [](void* sink, xmlErrorPtr error) {
                *static_cast<QString*>(sink) += QStringLiteral("line %1: %2").arg(error->line).arg(error->message);
            },
            &found);
        const int result = xmlSchemaValidateDoc(context, alone);
        xmlSchemaFreeValidCtxt(context);
        xmlFreeDoc(alone);
        return result == 0 ? QString() : found.isEmpty() ? QStringLiteral("invalid") : found;
    }

    xmlSchemaPtr schema = nullptr;
};

AeatStandIn::AeatStandIn(const AeatTestCertificates& certificates, const QString& schemaFolder)
    : m_certificates(certificates),
      m_validator(std::make_unique<Validator>(QDir(schemaFolder).filePath(QStringLiteral("SuministroLR.xsd")))) {
    listen();
}

AeatStandIn::~AeatStandIn() {
    setReachable(false);
}

QString AeatStandIn::endpoint() const {
    return QStringLiteral("https://127.0.0.1:%1/wlpl/TIKE-CONT/ws/SistemaFacturacion/VerifactuSOAP").arg(m_port);
}

void AeatStandIn::listen() {
    const auto certificate = QFile::encodeName(m_certificates.serverCertificate());
    const auto key = QFile::encodeName(m_certificates.serverKey());
    const auto authority = QFile::encodeName(m_certificates.authority());
    // With an authority for clients, a connection without a certificate of it is refused in the handshake.
    m_server = std::make_unique<httplib::SSLServer>(certificate.constData(), key.constData(), authority.constData());
    m_server->Post("/wlpl/TIKE-CONT/ws/SistemaFacturacion/VerifactuSOAP",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       auto body = answer(req.body);
                       res.status = body.find("<env:Fault>") == std::string::npos ? 200 : 500;
                       res.set_content(std::move(body), "text/xml; charset=UTF-8");
                   });
    if (m_port == 0) {
        m_port = m_server->bind_to_any_port("127.0.0.1");
    } else if (!m_server->bind_to_port("127.0.0.1", m_port)) {
        throw std::runtime_error("the stand-in AEAT can not listen again on its port");
    }
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
}

void AeatStandIn::setReachable(bool reachable) {
    if (reachable == (m_server != nullptr)) {
        return;
    }
    if (reachable) {
        listen();
        return;
    }
    m_server->stop();
    m_thread.join();
    m_server.reset();
}

void AeatStandIn::refuse(const QString& invoiceNumber, int code, const QString& text) {
    const std::lock_guard lock(m_mutex);
    m_refusals.push_back({invoiceNumber, code, text});
}

void AeatStandIn::setWaitSeconds(int seconds) {
    const std::lock_guard lock(m_mutex);
    m_waitSeconds = seconds;
}

std::vector<AeatStandIn::Held> AeatStandIn::held() const {
    const std::lock_guard lock(m_mutex);
    return m_held;
}

int AeatStandIn::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

QStringList AeatStandIn::schemaErrors() const {
    const std::lock_guard lock(m_mutex);
    return m_schemaErrors;
}

int AeatStandIn::largestBatch() const {
    const std::lock_guard lock(m_mutex);
    return m_largestBatch;
}

std::string AeatStandIn::answer(const std::string& request) {
    const std::lock_guard lock(m_mutex);
    ++m_requests;
    xmlDocPtr document =
        xmlReadMemory(request.data(), static_cast<int>(request.size()), "request.xml", nullptr, XML_PARSE_NONET);
    auto* body = document == nullptr ? nullptr : childNamed(xmlDocGetRootElement(document), "Body");
    auto* batch = firstElement(body);
    const auto problems = batch == nullptr ? QStringLiteral("no SOAP body") : m_validator->errors(batch);
    if (!problems.isEmpty()) {
        m_schemaErrors << problems;
        xmlFreeDoc(document);
        return fault(QStringLiteral("Codigo[4102].El XML no cumple el esquema. ") + problems);
    }
    const auto lines = judge(batch);
    const auto answer = written(batch, lines);
    xmlFreeDoc(document);
    return answer;
}

std::vector<AeatStandIn::Line> AeatStandIn::judge(xmlNodePtr batch) {
    std::vector<Line> lines;
    for (auto* entry = batch->children; entry != nullptr; entry = entry->next) {
        if (!named(entry, "RegistroFactura")) {
            continue;
        }
        const auto record = recordOf(firstElement(entry));
        Line line{record.sellerTaxId, record.invoiceNumber, record.issueDate, record.operation};
        const Held key{record.sellerTaxId, record.invoiceNumber, record.operation};
        const auto refusal = std::find_if(m_refusals.begin(), m_refusals.end(), [&](const Refusal& r) {
            return r.invoiceNumber == record.invoiceNumber && record.operation == QLatin1String("Alta");
        });
        if (std::find(m_held.begin(), m_held.end(), key) != m_held.end()) {
            line.duplicate = true;
            line.code = QStringLiteral("3000");
            line.text = QStringLiteral("Registro de facturación duplicado.");
        } else if (refusal != m_refusals.end()) {
            line.code = QString::number(refusal->code);
            line.text = refusal->text;
        } else {
            m_held.push_back(key);
        }
        lines.push_back(line);
    }
    m_largestBatch = std::max(m_largestBatch, static_cast<int>(lines.size()));
    return lines;
}

std::string AeatStandIn::written(xmlNodePtr batch, const std::vector<Line>& lines) const {
    const auto refused = std::count_if(lines.begin(), lines.end(), [](const Line& l) { return !l.code.isEmpty(); });
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument();
    out.writeNamespace(kSoapNamespace, QStringLiteral("env"));
    out.writeNamespace(kAnswerNamespace, QStringLiteral("tikR"));
    out.writeNamespace(kRecordNamespace, QStringLiteral("tik"));
    out.writeStartElement(kSoapNamespace, QStringLiteral("Envelope"));
    out.writeEmptyElement(kSoapNamespace, QStringLiteral("Header"));
    out.writeStartElement(kSoapNamespace, QStringLiteral("Body"));
    out.writeStartElement(kAnswerNamespace, QStringLiteral("RespuestaRegFactuSistemaFacturacion"));
    out.writeStartElement(kAnswerNamespace, QStringLiteral("Cabecera"));
    out.writeStartElement(kRecordNamespace, QStringLiteral("ObligadoEmision"));
    out.writeTextElement(kRecordNamespace, QStringLiteral("NombreRazon"), textOf(batch, "NombreRazon"));
    out.writeTextElement(kRecordNamespace, QStringLiteral("NIF"), textOf(batch, "NIF"));
    out.writeEndElement();
    out.writeEndElement();
    out.writeTextElement(kAnswerNamespace, QStringLiteral("TiempoEsperaEnvio"), QString::number(m_waitSeconds));
    out.writeTextElement(kAnswerNamespace, QStringLiteral("EstadoEnvio"),
                         refused == 0                                      ? QStringLiteral("Correcto")
                         : refused == static_cast<qsizetype>(lines.size()) ? QStringLiteral("Incorrecto")
                                                                           : QStringLiteral("ParcialmenteCorrecto"));
    for (const auto& line : lines) {
        out.writeStartElement(kAnswerNamespace, QStringLiteral("RespuestaLinea"));
        out.writeStartElement(kAnswerNamespace, QStringLiteral("IDFactura"));
        out.writeTextElement(kRecordNamespace, QStringLiteral("IDEmisorFactura"), line.sellerTaxId);
        out.writeTextElement(kRecordNamespace, QStringLiteral("NumSerieFactura"), line.invoiceNumber);
        out.writeTextElement(kRecordNamespace, QStringLiteral("FechaExpedicionFactura"), line.issueDate);
        out.writeEndElement();
        out.writeStartElement(kAnswerNamespace, QStringLiteral("Operacion"));
        out.writeTextElement(kRecordNamespace, QStringLiteral("TipoOperacion"), line.operation);
        out.writeEndElement();
        out.writeTextElement(kAnswerNamespace, QStringLiteral("EstadoRegistro"),
                             line.code.isEmpty() ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
        if (!line.code.isEmpty()) {
            out.writeTextElement(kAnswerNamespace, QStringLiteral("CodigoErrorRegistro"), line.code);
            out.writeTextElement(kAnswerNamespace, QStringLiteral("DescripcionErrorRegistro"), line.text);
        }
        if (line.duplicate) {
            out.writeStartElement(kAnswerNamespace, QStringLiteral("RegistroDuplicado"));
            out.writeTextElement(kRecordNamespace, QStringLiteral("EstadoRegistroDuplicado"),
                                 QStringLiteral("Correcta"));
            out.writeEndElement();
        }
        out.writeEndElement();
    }
    out.writeEndDocument();
    return xml.toStdString();
}
