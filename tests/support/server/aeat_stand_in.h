#pragma once
// A stand-in for the tax agency's VERI*FACTU web service on 127.0.0.1, for tests: HTTPS that asks for a client
// certificate of the test's authority; each request's RegFactuSistemaFacturacion is checked against the agency's
// schemas (SuministroLR.xsd, with libxml2) and answered as the agency's web-service description gives it
// (RespuestaRegFactuSistemaFacturacion, or a SOAP fault for a request that breaks the schema). It keeps the records
// it accepted, in the order it accepted them; a record it holds already is answered as a duplicate. A test can have
// it refuse a record, ask for another waiting time, or be unreachable for a while.

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AeatTestCertificates;

struct _xmlNode;
using xmlNode = _xmlNode;

namespace httplib {
class SSLServer;
}

class AeatStandIn final {
public:
    struct Held {
        QString sellerTaxId;
        QString invoiceNumber;
        // "Alta" or "Anulacion".
        QString operation;
        bool operator==(const Held&) const = default;
    };

    // `schemaFolder` holds SuministroLR.xsd and the schemas it imports.
    AeatStandIn(const AeatTestCertificates& certificates, const QString& schemaFolder);
    ~AeatStandIn();
    AeatStandIn(const AeatStandIn&) = delete;
    AeatStandIn& operator=(const AeatStandIn&) = delete;

    QString endpoint() const;
    // Refuses the record of issue of that invoice (code and text as the agency gives them) whenever it comes.
    void refuse(const QString& invoiceNumber, int code, const QString& text);
    void setWaitSeconds(int seconds);
    // Unreachable, the port is closed; reachable again, it listens on the same port.
    void setReachable(bool reachable);

    std::vector<Held> held() const;
    int requests() const;
    // What the schema check found wrong in the requests, if anything.
    QStringList schemaErrors() const;
    // How many records the largest request carried.
    int largestBatch() const;

private:
    struct Refusal {
        QString invoiceNumber;
        int code = 0;
        QString text;
    };
    struct Validator;
    // What the stand-in says of one record.
    struct Line {
        QString sellerTaxId;
        QString invoiceNumber;
        QString issueDate;
        QString operation;
        // Empty when accepted.
        QString code;
        QString text;
        bool duplicate = false;
    };

    void listen();
    std::string answer(const std::string& request);
    // Decides on each record of the batch and holds the ones accepted.
    std::vector<Line> judge(xmlNode* batch);
    std::string written(xmlNode* batch, const std::vector<Line>& lines) const;

    const AeatTestCertificates& m_certificates;
    std::unique_ptr<Validator> m_validator;
    int m_port = 0;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Refusal> m_refusals;
    int m_waitSeconds = 60;
    std::vector<Held> m_held;
    int m_requests = 0;
    int m_largestBatch = 0;
    QStringList m_schemaErrors;
};
