// The invoice PDF as a document: what an invoice and a delivery note print in each language (read back with a PDF
// library), long invoices over several pages, markup in names, the VAT split and money texts, the language of a
// request, and renders running side by side on plain threads as the HTTP pool does.
#include "invoice/invoice_pdf_renderer.h"
#include "invoice/invoice_texts.h"
#include "invoice/money_text.h"
#include "invoice/vat_breakdown.h"
#include "server/pdf_text.h"

#include <QtTest>
#include <limits>
#include <thread>
#include <vector>

// Lets InvoiceDocument be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(InvoiceDocument)

namespace {

// Amounts are in minor units. The lines are 10 × 50 = 500 and 1 × 11600 = 11600, so the total of
// 12100 prints as €121.00. At 2100 basis points (21%) that splits into a base of 10000 and VAT of
// 2100. Year 2024 and number 7 print as "2024-0007".
InvoiceDocument finalInvoice() {
    InvoiceDocument document;
    document.language = InvoiceLanguage::Spanish;
    document.workshopName = QStringLiteral("Taller Norte");
    document.currency = QStringLiteral("EUR");
    document.vatBasisPoints = 2100;
    document.isFinal = true;
    document.year = 2024;
    document.number = 7;
    document.saleId = QStringLiteral("3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6");
    document.date = QDate(2024, 3, 5);
    document.client = InvoiceClient{QStringLiteral("Ferretería Ruiz SL"),
                                    QStringLiteral("B12345678"),
                                    {QStringLiteral("Calle Mayor 4"), QStringLiteral("28013 Madrid")}};
    document.lines = {{QStringLiteral("Tornillo"), QStringLiteral("8412345678905"), 10, 50, 500},
                      {QStringLiteral("Taladro"), QStringLiteral("8412345678912"), 1, 11600, 11600}};
    document.total = 12100;
    document.paymentMethod = QStringLiteral("CARD");
    document.notes = QStringLiteral("Entrega en taller");
    return document;
}

// Not final and without a client, the same sale prints as a delivery note for the spot client and
// must not show the invoice number or the client.
InvoiceDocument englishDeliveryNote() {
    auto document = finalInvoice();
    document.language = InvoiceLanguage::English;
    document.isFinal = false;
    document.client.reset();
    document.paymentMethod = QStringLiteral("CASH");
    return document;
}

} // namespace

class InvoicePdfRendererTest final : public QObject {
    Q_OBJECT

private slots:
    // In the Spanish row the date prints day first ("5/3/2024"), the sale is referred to by the
    // last eight characters of its id upper-cased after "#", and CARD prints as "Tarjeta".
    void printsTheDocumentAsText_data() {
        QTest::addColumn<InvoiceDocument>("document");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("final invoice in Spanish")
            << finalInvoice() << QStringList{"Taller Norte",   "Factura",
                                             "2024-0007",      "5/3/2024",
                                             "#C3D4E5F6",      "Ferretería Ruiz SL",
                                             "B12345678",      "Calle Mayor 4",
                                             "28013 Madrid",   "Tornillo",
                                             "8412345678905",  "€0.50",
                                             "€5.00",          "Taladro",
                                             "€116.00",        "Base imponible €100.00",
                                             "IVA 21% €21.00", "Total €121.00",
                                             "Tarjeta",        "Entrega en taller",
                                             "Página 1 de 1"}
            << QStringList{"Albarán", "Cliente al contado", "no es una factura"};
        QTest::newRow("delivery note in English for the spot client")
            << englishDeliveryNote() << QStringList{"Delivery note",  "This document is not an invoice",
                                                    "Spot client",    "Tornillo",
                                                    "Taladro",        "Tax base €100.00",
                                                    "VAT 21% €21.00", "Total €121.00",
                                                    "Cash",           "Page 1 of 1"}
            << QStringList{"2024-0007", "Ferretería Ruiz SL", "Invoice "};
    }
    // Besides the text, the bytes must start with the PDF signature and embed a TrueType font
    // (/FontFile2), and the document must fit on one page.
    void printsTheDocumentAsText() {
        QFETCH(InvoiceDocument, document);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const auto pdf = InvoicePdfRenderer::render(document);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY2(pdf.contains("/FontFile2"), "the font is embedded");
        const auto pages = PdfText::pages(pdf);
        QCOMPARE(pages.size(), 1);
        for (const auto& text : present) {
            QVERIFY2(pages.first().contains(text), qPrintable(text + QStringLiteral(" missing in: ") + pages.first()));
        }
        for (const auto& text : absent) {
            QVERIFY2(!pages.first().contains(text), qPrintable(text));
        }
    }

    // Sixty lines, each with a unit price of 100 and quantity n, so the subtotal is n × 100 and
    // the total is 100 × (1 + … + 60) = 183000, printed as €1830.00. Every page must repeat the
    // column header and carry its "Página n de N".
    void aLongInvoiceRunsOverPagesWithItsHeaderOnEach() {
        auto document = finalInvoice();
        document.lines.clear();
        document.total = 0;
        for (int index = 1; index <= 60; ++index) {
            document.lines.push_back({QStringLiteral("Pieza-%1").arg(index, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("UPC%1").arg(index), index, 100, index * 100});
            document.total += index * 100;
        }
        const auto pages = PdfText::pages(InvoicePdfRenderer::render(document));
        QVERIFY(pages.size() >= 2);
        const auto all = pages.join(QLatin1Char(' '));
        for (int index = 1; index <= 60; ++index) {
            // The trailing space after the code stops "UPC1" from matching inside "UPC10". The
            // zero padding keeps each name unique as printed.
            QVERIFY2(all.contains(QStringLiteral("Pieza-%1 UPC%2 ").arg(index, 2, 10, QLatin1Char('0')).arg(index)),
                     qPrintable(QString::number(index)));
        }
        for (int page = 0; page < pages.size(); ++page) {
            QVERIFY(pages[page].contains(QStringLiteral("Artículo Código Cantidad Precio unitario Subtotal")));
            QVERIFY(pages[page].contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages.size())));
        }
        QVERIFY(pages.last().contains(QStringLiteral("Total €1830.00")));
    }

    // HTML-like markup, an ampersand, and % placeholders must come out literally, not interpreted
    // as rich text or filled in as arguments.
    void markupInNamesIsPrintedAsText() {
        auto document = finalInvoice();
        document.workshopName = QStringLiteral("<i>Taller</i> & Co");
        document.lines.front().itemName = QStringLiteral("<b>Perno</b>");
        document.notes = QStringLiteral("<img src=\"x\"> 100% %1");
        const auto text = PdfText::pages(InvoicePdfRenderer::render(document)).join(QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("<i>Taller</i> & Co")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("<b>Perno</b>")));
        QVERIFY(text.contains(QStringLiteral("<img src=\"x\"> 100% %1")));
    }

    // Twelve renders run on bare std::threads. Each gets a distinct number (100 + index) and must
    // find that number, such as "2024-0100", in its own result and nowhere else.
    void parallelRendersOnPlainThreadsEachGiveTheirOwnDocument() {
        constexpr int kRenders = 12;
        std::vector<QByteArray> results(kRenders);
        std::vector<std::thread> threads;
        for (int index = 0; index < kRenders; ++index) {
            threads.emplace_back([&results, index] {
                auto document = finalInvoice();
                document.number = 100 + index;
                results[static_cast<std::size_t>(index)] = InvoicePdfRenderer::render(document);
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        for (int index = 0; index < kRenders; ++index) {
            const auto pages = PdfText::pages(results[static_cast<std::size_t>(index)]);
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages.first().contains(QStringLiteral("2024-%1").arg(100 + index, 4, 10, QLatin1Char('0'))));
        }
    }

    // The VAT is already inside the total: the base is total × 10000 / (10000 + bp), rounded half
    // away from zero, and vat = total − base, so the two always add up to the total. For example,
    // 1000 × 10000 / 12100 = 826.45 gives 826 and 174, and 1 × 10000 / 20000 = 0.5 gives 1 and 0.
    void vatIsTakenOutOfTheTotal_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("basisPoints");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("vat");
        QTest::newRow("exact") << qint64{12100} << qint64{2100} << qint64{10000} << qint64{2100};
        QTest::newRow("rounded down") << qint64{1000} << qint64{2100} << qint64{826} << qint64{174};
        QTest::newRow("rounded up") << qint64{1} << qint64{2100} << qint64{1} << qint64{0};
        QTest::newRow("half away from zero") << qint64{1} << qint64{10000} << qint64{1} << qint64{0};
        QTest::newRow("negative") << qint64{-1000} << qint64{2100} << qint64{-826} << qint64{-174};
        QTest::newRow("no VAT") << qint64{999} << qint64{0} << qint64{999} << qint64{0};
        QTest::newRow("reduced rate") << qint64{1000} << qint64{1050} << qint64{905} << qint64{95};
        // 9e18 × 10000 would exceed qint64's maximum of about 9.22e18, so this row needs the split
        // computed without overflowing. 9e18 / 1.21 ≈ 7438016528925619834.7 rounds to …835.
        QTest::newRow("huge total") << qint64{9'000'000'000'000'000'000} << qint64{2100}
                                    << qint64{7'438'016'528'925'619'835} << qint64{1'561'983'471'074'380'165};
    }
    void vatIsTakenOutOfTheTotal() {
        QFETCH(qint64, total);
        QFETCH(qint64, basisPoints);
        const auto split = VatBreakdown::ofTotal(total, basisPoints);
        QTEST(split.base, "base");
        QTEST(split.vat, "vat");
    }

    // Minor units print with two decimals after the currency symbol, with the sign after the
    // symbol. The currency code is matched regardless of case, and a code without a known symbol
    // is printed before the amount, followed by a space.
    void moneyAndRatesAreWrittenWithTwoDecimals_data() {
        QTest::addColumn<qint64>("minorUnits");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");
        QTest::newRow("euro") << qint64{1250} << "EUR"
                              << "€12.50";
        QTest::newRow("dollar, integral") << qint64{3000} << "USD"
                                          << "$30.00";
        QTest::newRow("pound, negative") << qint64{-300} << "GBP"
                                         << "£-3.00";
        QTest::newRow("cents, lower-case code") << qint64{5} << "eur"
                                                << "€0.05";
        QTest::newRow("no symbol") << qint64{100} << "CHF"
                                   << "CHF 1.00";
        // The qint64 minimum has no positive counterpart in qint64, so this row checks that the
        // formatting does not depend on negating it.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "EUR"
                                       << "€-92233720368547758.08";
    }
    // percent turns basis points into a rate with trailing zeros dropped: 2100 → "21", 1050 →
    // "10.5", 1025 → "10.25".
    void moneyAndRatesAreWrittenWithTwoDecimals() {
        QFETCH(qint64, minorUnits);
        QFETCH(QString, currency);
        QTEST(MoneyText::format(minorUnits, currency), "expected");
        QCOMPARE(MoneyText::percent(2100), QStringLiteral("21"));
        QCOMPARE(MoneyText::percent(1050), QStringLiteral("10.5"));
        QCOMPARE(MoneyText::percent(1025), QStringLiteral("10.25"));
        QCOMPARE(MoneyText::percent(0), QStringLiteral("0"));
    }

    // English is chosen when en carries the highest weight among the supported languages, with
    // ties going to the one listed first. Unsupported tags, q=0 and an empty header leave Spanish,
    // and so does an unreadable weight.
    void theLanguageFollowsAcceptLanguage_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("english");
        QTest::newRow("none") << "" << false;
        QTest::newRow("en-US") << "en-US" << true;
        QTest::newRow("es-ES") << "es-ES" << false;
        QTest::newRow("case and region") << "EN-gb" << true;
        QTest::newRow("weights") << "en;q=0.5, es;q=0.8" << false;
        QTest::newRow("weights, English first") << "es;q=0.2,en;q=0.9" << true;
        QTest::newRow("another language first") << "fr-FR, en;q=0.3" << true;
        QTest::newRow("refused") << "en;q=0" << false;
        QTest::newRow("equal weights: first") << "en, es" << true;
        QTest::newRow("unsupported only") << "de, *" << false;
        QTest::newRow("bad weight") << "en;q=abc" << false;
    }
    void theLanguageFollowsAcceptLanguage() {
        QFETCH(QString, header);
        QFETCH(bool, english);
        const auto language = InvoiceTexts::languageFor(header.toStdString());
        QCOMPARE(language == InvoiceLanguage::English, english);
    }
};

QTEST_MAIN(InvoicePdfRendererTest)
#include "test_invoice_pdf_renderer.moc"
