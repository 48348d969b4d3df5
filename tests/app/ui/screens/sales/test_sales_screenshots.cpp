// The Sales section as it looks at 500, 800 and 1280 wide, in the signed-in shell: the home card, the sales list
// (whose document column and short figures fit whole at every width), a sale's details with its invoice number and
// a changed price, the invoice PDF and its error view. With TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh)
// each view is also saved there as a PNG.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "navigation/section_navigator.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/sales/sale_document_badge.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/screens/sales/view_sales_screen.h"
#include "ui/theme/app_theme.h"

#include <QBuffer>
#include <QHeaderView>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

namespace {

const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"}])";
const QByteArray kSales =
    R"({"data":[)"
    R"({"sale_id":"s1","client_name":"Ana Ruiz","total_amount":152.4,"currency":"EUR","date":"2025-03-05T10:00:00",)"
    R"("status":"PAID","invoice_status":"FINAL","invoice_kind":"F1","invoice_number":"F2026-000012"},)"
    R"({"sale_id":"s2","client_name":null,"total_amount":30,"currency":"EUR","date":"2025-03-04T12:30:00",)"
    R"("status":"PENDING","invoice_status":null},)"
    R"({"sale_id":"s3","client_name":"Talleres Gómez S.L.","total_amount":1250,"currency":"EUR",)"
    R"("date":"2025-03-01T09:15:00","status":"PAID","invoice_status":"PRELIMINAR","invoice_kind":"F1",)"
    R"("invoice_number":"F2026-000011"},)"
    R"({"sale_id":"s4","client_name":"Luis Pérez","total_amount":18.9,"currency":"EUR","date":"2025-02-27T17:45:00",)"
    R"("status":"PAID","invoice_status":"FINAL","invoice_kind":"F2","invoice_number":"T2026-000103"},)"
    R"({"sale_id":"s5","client_name":"Marta Ruiz","total_amount":42,"currency":"EUR","date":"2025-02-26T11:00:00",)"
    R"("status":"CANCELLED","invoice_status":null}],)"
    R"("pagination":{"totalPages":12,"currentPage":1,"nextPage":2,"prevPage":null}})";
const QByteArray kDetails =
    R"({"sale":{"id":"s1","client_id":"c1","workshop_id":"w1","status":"PAID","total_amount":152.4,)"
    R"("currency":"EUR","payment_method":"CARD","notes":"Entregar el viernes por la mañana"},)"
    R"("items":[{"item_name":"Tuerca M8 galvanizada","item_upc":"8410001000017","quantity":12,"price":0.35,)"
    R"("subtotal":4.2,"catalog_price":0.4,"price_overridden":true},{"item_name":"Llave dinamométrica 1/2 pulgada","item_upc":"8410001000024","quantity":1,)"
    R"("price":139.9,"subtotal":139.9},{"item_name":"Montaje","quantity":1,"price":8.3,"subtotal":8.3}],)"
    R"("invoices":[{"id":"i1","type":"STANDARD","status":"FINAL","kind":"F1","series_number":"F2026-000012",)"
    R"("record_state":"ISSUED"}],"date":"2025-03-05T10:00:00",)"
    R"("client_name":"Ana Ruiz"})";

// A one-page invoice-like PDF.
QByteArray samplePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(18);
    painter.setFont(font);
    painter.drawText(QRect(600, 600, 8000, 800), QStringLiteral("FACTURA F-2025-0001"));
    font.setPointSize(10);
    painter.setFont(font);
    const QStringList lines{"Tuerca M8 galvanizada   12 x €0.35   €4.20", "Llave dinamométrica   1 x €139.90   €139.90",
                            "Montaje   1 x €8.30   €8.30", "", "Total   €152.40"};
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(600, 2000 + i * 300), lines.at(i));
    painter.end();
    return bytes;
}

// Dates, totals and the document badges are never cut; only the client names may give way.
void checkSalesColumnsFit(ViewSalesScreen* screen) {
    TableDataView* view = screen->table()->dataView();
    const QHeaderView* header = view->horizontalHeader();
    QCOMPARE(view->rows(), 5);
    for (int row = 0; row < view->rows(); ++row) {
        for (const int column : {0, 2}) {
            const int needed = view->fontMetrics().horizontalAdvance(view->cellText(row, column));
            QVERIFY2(needed < header->sectionSize(column), qPrintable(view->cellText(row, column)));
        }
        QWidget* cell = view->indexWidget(view->model()->index(row, 3));
        auto* badge = cell->findChild<SaleDocumentBadge*>();
        QVERIFY(badge->width() >= badge->sizeHint().width());
        QVERIFY(cell->geometry().right() <= view->viewport()->width());
        QVERIFY2(badge->height() <= view->rowHeight(row), qPrintable(badge->accessibleName()));
    }
    QCOMPARE(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) + header->sectionSize(3),
             view->viewport()->width());
}

} // namespace

class SalesScreenshotsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void salesSection_data() { SignedInWindow::addWidthRows(); }

    void salesSection() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        fixture.backend().on("GET", "/sales", FakeResponse::json(200, kSales));
        fixture.backend().on("GET", "/sales/s1", FakeResponse::json(200, kDetails));
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", samplePdf()));
        fixture.backend().on("GET", "/invoices/s9/pdf", FakeResponse::json(404, R"({"message":"no"})"));
        SignedInWindow shell(fixture, width, 3);
        SectionNavigator* section = shell.section();
        QVERIFY(section);

        const auto shoot = [&](const QString& name) {
            auto* screen = qobject_cast<FetchScreen*>(section->topPage());
            QTRY_VERIFY(screen->body() == FetchScreen::Body::content || screen->body() == FetchScreen::Body::error);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            shell.capture(name);
        };
        shoot(QStringLiteral("sales-home"));
        section->push(SalesRouteNames::view, std::make_shared<const BaseArgs>("Taller Norte", "w1"));
        shoot(QStringLiteral("sales-list"));
        checkSalesColumnsFit(qobject_cast<ViewSalesScreen*>(section->topPage()));
        section->push(SalesRouteNames::details, std::make_shared<const BaseArgs>("Detalles de venta", "s1"));
        shoot(QStringLiteral("sale-details"));
        auto pdf = std::make_shared<InvoicePdfArgs>("PDF de factura", "s1");
        section->push(SalesRouteNames::detailsPdf, pdf);
        shoot(QStringLiteral("invoice-pdf"));
        auto missing = std::make_shared<InvoicePdfArgs>("PDF de factura", "s9");
        section->push(SalesRouteNames::detailsPdf, missing);
        shoot(QStringLiteral("invoice-pdf-error"));
    }
};

QTEST_MAIN(SalesScreenshotsTest)
#include "test_sales_screenshots.moc"
