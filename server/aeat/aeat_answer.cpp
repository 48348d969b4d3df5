#include "aeat/aeat_answer.h"

#include <QXmlStreamReader>

namespace {

// Reads the element the reader stands on when it is a field of a line (and consumes it); false otherwise.
bool readLineField(QXmlStreamReader& xml, AeatAnswer::Line& line) {
    const auto name = xml.name();
    QString* field = nullptr;
    if (name == QLatin1String("IDEmisorFactura")) {
        field = &line.sellerTaxId;
    } else if (name == QLatin1String("NumSerieFactura")) {
        field = &line.invoiceNumber;
    } else if (name == QLatin1String("FechaExpedicionFactura")) {
        field = &line.issueDate;
    } else if (name == QLatin1String("TipoOperacion")) {
        field = &line.operation;
    } else if (name == QLatin1String("EstadoRegistro")) {
        field = &line.state;
    } else if (name == QLatin1String("CodigoErrorRegistro")) {
        field = &line.errorCode;
    } else if (name == QLatin1String("DescripcionErrorRegistro")) {
        field = &line.errorText;
    } else if (name == QLatin1String("EstadoRegistroDuplicado")) {
        line.duplicateState = xml.readElementText().trimmed();
        return true;
    } else {
        return false;
    }
    *field = xml.readElementText().trimmed();
    return true;
}

// From the start of a RespuestaLinea to its end.
AeatAnswer::Line readLine(QXmlStreamReader& xml) {
    AeatAnswer::Line line;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && !readLineField(xml, line)) {
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return line;
}

} // namespace

std::optional<AeatAnswer> AeatAnswer::parse(const QByteArray& body) {
    QXmlStreamReader xml(body);
    AeatAnswer answer;
    bool found = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("RespuestaRegFactuSistemaFacturacion")) {
            found = true;
        } else if (found && name == QLatin1String("EstadoEnvio")) {
            answer.sendingState = xml.readElementText().trimmed();
        } else if (found && name == QLatin1String("TiempoEsperaEnvio")) {
            bool valid = false;
            const auto seconds = xml.readElementText().trimmed().toLongLong(&valid);
            if (valid && seconds >= 0) {
                answer.waitSeconds = seconds;
            }
        } else if (found && name == QLatin1String("RespuestaLinea")) {
            answer.lines.push_back(readLine(xml));
        }
    }
    if (xml.hasError() || !found || answer.sendingState.isEmpty()) {
        return std::nullopt;
    }
    return answer;
}

QString AeatAnswer::fault(const QByteArray& body) {
    QXmlStreamReader xml(body);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("faultstring")) {
            return xml.readElementText().trimmed();
        }
    }
    return {};
}
