// The tax agency's QR code on invoice PDFs, read back as a phone would read it: the first page of the PDF the server
// answers drawn as an image (pdftoppm, poppler-utils), the code decoded from it (zbarimg, zbar-tools), and every
// parameter of its URL checked against the invoice; its size, and its place at the top with its texts.
#include "server/pdf_text.h"
#include "server/shop_fixture.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using nlohmann::json;

namespace {

constexpr int kDotsPerInch = 300;
constexpr double kMmPerInch = 25.4;

struct PageCode {
    // Empty when no code was found.
    QString text;
    // Of the code, and of the band of ink above it ("QR tributario:") in rows of the page image.
    double widthMm = 0;
    double heightMm = 0;
    double topMm = 0;
    int bandsAbove = 0;
};

double mm(int pixels) {
    return pixels * kMmPerInch / kDotsPerInch;
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Rows with ink, grouped in bands separated by at least 2 mm of white: the code is the first band taller than 20 mm
// (a line of text is 3 to 5).
void measure(const QImage& page, PageCode& code) {
    const int gap = static_cast<int>(2 / kMmPerInch * kDotsPerInch);
    int bandTop = -1;
    int left = page.width();
    int right = -1;
    int lastInk = -gap - 1;
    const auto closeBand = [&](int bottom) {
        if (bandTop < 0) {
            return false;
        }
        if (mm(bottom - bandTop + 1) > 20) {
            code.widthMm = mm(right - left + 1);
            code.heightMm = mm(bottom - bandTop + 1);
            code.topMm = mm(bandTop);
            return true;
        }
        ++code.bandsAbove;
        return false;
    };
    for (int y = 0; y < page.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(row[x]) < 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first < 0) {
            continue;
        }
        if (y - lastInk > gap) {
            if (closeBand(lastInk)) {
                return;
            }
            bandTop = y;
            left = page.width();
            right = -1;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        lastInk = y;
    }
    closeBand(lastInk);
}

PageCode readCode(const QByteArray& pdf) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("invoice.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    const auto image = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {"-r", QString::number(kDotsPerInch), "-f", "1", "-l", "1", "-singlefile", "-png", file.fileName(), image});
    PageCode code;
    code.text = run(QStringLiteral("zbarimg"), {"--quiet", "--raw", "--nodbus", image + ".png"});
    measure(QImage(image + ".png").convertToFormat(QImage::Format_RGB32), code);
    return code;
}

} // namespace

class InvoiceQrTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;
    std::string m_bolt; // at 41.37

    ApiTestClient& client() { return m_shop->client(); }
    json invoiceOf(const std::string& sale) { return client().get("/api/v1/sales/" + sale).body["invoices"][0]; }
    QByteArray pdfOf(const std::string& sale, const std::string& language = "es") {
        const auto reply =
            client().send("GET", "/api/v1/invoices/" + sale + "/pdf", {}, {{"Accept-Language", language}});
        return QByteArray::fromStdString(reply.raw);
    }
    // The code decodes to the validation URL with exactly these parameters, and is printed as the rules ask.
    void verifyCode(const QByteArray& pdf, const QString& number, const QString& total) {
        const auto code = readCode(pdf);
        QVERIFY2(!code.text.isEmpty(), "no QR code could be read from the invoice's first page");
        const QUrl url(code.text);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), QStringLiteral("www2.agenciatributaria.gob.es"));
        QCOMPARE(url.path(), QStringLiteral("/wlpl/TIKE-CONT/ValidarQR"));
        const QUrlQuery query(url);
        const auto seller = ShopBuilder::seller("Taller Norte");
        QCOMPARE(query.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"nif", QString::fromStdString(seller["tax_id"])},
                                                 {"numserie", number},
                                                 {"fecha", "05-03-2025"},
                                                 {"importe", total}}));
        // 30 to 40 mm square, at the top of the page under one line of text.
        QVERIFY2(code.widthMm >= 30 && code.widthMm <= 40, qPrintable(QString::number(code.widthMm)));
        QVERIFY2(qAbs(code.heightMm - code.widthMm) < 1, qPrintable(QString::number(code.heightMm)));
        QCOMPARE(code.bandsAbove, 1);
        QVERIFY2(code.topMm < 30, qPrintable(QString::number(code.topMm)));
        const auto text = PdfText::pages(pdf).first();
        QVERIFY(text.contains(QStringLiteral("QR tributario:")));
        QVERIFY(text.contains(QStringLiteral("VERI*FACTU")));
    }

private slots:
    void initTestCase() {
        for (const auto* tool : {"pdftoppm", "zbarimg"}) {
            QVERIFY2(
                !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                qPrintable(QStringLiteral("%1 is needed (poppler-utils, zbar-tools: scripts/setup.sh installs them)")
                               .arg(QString::fromLatin1(tool))));
        }
    }
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_bolt = ShopBuilder(client()).item(m_shop->inventory(), "100", 100, 41.37);
    }
    void cleanup() { m_shop.reset(); }

    void aFullInvoiceCarriesItsCode() {
        const auto ana =
            client()
                .post("/api/v1/clients",
                      json::array({{{"name", "Ana Ruiz"}, {"workshop_id", m_shop->workshop()}, {"tin", "12345678Z"}}}))
                .body[0]["id"];
        const auto sale =
            ShopBuilder(client()).sale(m_shop->workshop(), ShopBuilder::line(m_bolt, 3, 41.37), "PAID", ana).body["id"];
        QCOMPARE(invoiceOf(sale)["series_number"], json("F2025-000001"));
        verifyCode(pdfOf(sale), QStringLiteral("F2025-000001"), QStringLiteral("124.11"));
    }

    void aSimplifiedInvoiceCarriesItsCodeInEitherLanguage() {
        const auto sale = ShopBuilder(client()).saleId(m_shop->workshop(), ShopBuilder::line(m_bolt, 1, 41.37));
        verifyCode(pdfOf(sale, "en"), QStringLiteral("T2025-000001"), QStringLiteral("41.37"));
        // Issued again after a cancellation, it carries its new number.
        client().patch("/api/v1/invoices/" + sale, {{"status", "PRELIMINAR"}});
        client().patch("/api/v1/invoices/" + sale, {{"status", "FINAL"}});
        verifyCode(pdfOf(sale), QStringLiteral("T2025-000002"), QStringLiteral("41.37"));
    }

    void aDeliveryNoteHasNoCode() {
        const auto slip =
            ShopBuilder(client()).saleId(m_shop->workshop(), ShopBuilder::line(m_bolt, 1, 41.37), "PENDING");
        const auto pdf = client().postEmpty("/api/v1/invoices/" + slip + "/pdf").raw;
        const auto code = readCode(QByteArray::fromStdString(pdf));
        QCOMPARE(code.text, QString());
        QVERIFY(!PdfText::pages(QByteArray::fromStdString(pdf)).first().contains(QStringLiteral("QR tributario")));
    }
};

QTEST_MAIN(InvoiceQrTest)
#include "test_invoice_qr.moc"
