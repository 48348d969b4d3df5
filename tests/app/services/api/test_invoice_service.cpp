// The invoice PDF service on the wire: the GET asks for a PDF and stays silent, the POST generates and reports.

#include "service_wire.h"
#include "services/api/invoice_service.h"

#include <QtTest>

using ServiceWire::run;

namespace {

InvoiceService& service() {
    return InvoiceService::instance();
}

const ServiceWire::Operations& operations() {
    static const ServiceWire::Operations table{
        {"getInvoicePdf", {"GET", "/invoices/s1/pdf", {}, [] { return !run(service().getInvoicePdf("s1")); }}},
        {"generateInvoicePdf",
         {"POST", "/invoices/s1/pdf",
          "Error al crear factura: ", [] { return !run(service().generateInvoicePdf("s1")); }}},
    };
    return table;
}

} // namespace

class InvoiceServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void pdfBytesComeBackAsSent() {
        BackendFixture fixture;
        const QByteArray pdf("%PDF-1.4\n\x00\xff binary", 18);
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", pdf));
        fixture.backend().on("POST", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", QByteArray()));

        QCOMPARE(run(service().getInvoicePdf("s1")), pdf);
        QCOMPARE(run(service().generateInvoicePdf("s1")), QByteArray());

        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.at(0).header("Accept"), QByteArray("application/pdf"));
        QCOMPARE(requests.at(1).method, QByteArray("POST"));
        QCOMPARE(requests.at(1).header("Accept"), QByteArray("application/json"));
        QVERIFY(requests.at(1).body.isEmpty());
    }

    void failuresAreReportedOnceAndGiveEmptyResults_data() { ServiceWire::addFailureRows(operations()); }

    void failuresAreReportedOnceAndGiveEmptyResults() { ServiceWire::checkFailureRow(operations()); }
};

QTEST_GUILESS_MAIN(InvoiceServiceTest)
#include "test_invoice_service.moc"
