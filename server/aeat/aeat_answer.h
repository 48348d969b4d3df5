#pragma once
// The tax agency's answer to a batch (RespuestaRegFactuSistemaFacturacion, as its web-service description gives it):
// the state of the whole submission (EstadoEnvio), how long to wait before the next one (TiempoEsperaEnvio, in
// seconds), and one line per record (RespuestaLinea) with its invoice, its operation, its state and, when it was
// refused or accepted with errors, the error's code and text. A record sent again after its answer was lost comes
// back refused as a duplicate (RegistroDuplicado) naming the state of the one already held.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class AeatAnswer final {
public:
    struct Line {
        QString sellerTaxId;
        QString invoiceNumber;
        // dd-mm-yyyy
        QString issueDate;
        // "Alta" or "Anulacion".
        QString operation;
        // "Correcto", "AceptadoConErrores" or "Incorrecto".
        QString state;
        QString errorCode;
        QString errorText;
        // EstadoRegistroDuplicado when the agency already holds this record.
        std::optional<QString> duplicateState;
    };

    // "Correcto", "ParcialmenteCorrecto" or "Incorrecto".
    QString sendingState;
    std::optional<qint64> waitSeconds;
    std::vector<Line> lines;

    // None when the body is no such answer (a SOAP fault, an error page).
    static std::optional<AeatAnswer> parse(const QByteArray& body);
    // The faultstring of a SOAP fault, else empty.
    static QString fault(const QByteArray& body);
};
