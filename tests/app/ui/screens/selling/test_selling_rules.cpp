// What the selling flow decides, without widgets: the payment option chosen first, the selection's lines, steppers,
// scans and totals, the idempotency key of the sale being paid, and how amounts, clients and sale ids read.

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/selling/payment_option_config.h"
#include "ui/screens/selling/sale_selection.h"
#include "ui/screens/selling/selling_format.h"

#include <QtTest>

namespace {

InventoryItem item(const char* id, std::int64_t stock, JsonNumber price = JsonNumber::integral(1),
                   const char* upc = "") {
    InventoryItem made;
    made.id = QString::fromLatin1(id);
    made.upc = QString::fromLatin1(*upc ? upc : id);
    made.name = QStringLiteral("Item ") + made.id;
    made.quantity = stock;
    made.priceSell = price;
    made.priceBuy = JsonNumber::integral(99);
    return made;
}

QString describe(const SaleSelection& selection) {
    QStringList lines;
    for (const SelectedInventoryItem& line : selection.lines())
        lines.append(line.item.id + u'x' + QString::number(line.quantity));
    return lines.join(u' ');
}

using Optional = std::optional<QString>;

} // namespace

Q_DECLARE_METATYPE(JsonNumber)
Q_DECLARE_METATYPE(QList<SelectedInventoryItem>)

class SellingRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { AppLocalizationsResolver::setCurrentLocale(AppLocale::esES()); }

    void optionTableInOrder() {
        const QList<PaymentOptionConfig> options = getPaymentOptionConfigs();
        QCOMPARE(options.size(), 5);
        QStringList rows;
        for (const PaymentOptionConfig& option : options)
            rows.append(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(option.label, option.paymentMethod.value_or(QStringLiteral("none")), option.status)
                            .arg(static_cast<uint>(option.icon), 0, 16)
                            .arg(option.isPrimary));
        QCOMPARE(rows,
                 (QStringList{"Efectivo|CASH|PAID|e052|1", "Tarjeta|CARD|PAID|e0aa|1",
                              "Recibo a la vista|CASH_RECEIPT|PAID|e3d3|1", "Transferencia|BANK_TRANSFER|PAID|e23a|1",
                              "Guardar como albarán|none|PENDING|e5ac|0"}));
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        QCOMPARE(getPaymentOptionConfigs().last().label, QStringLiteral("Save as Slip"));
    }

    void optionChosenFirst_data() {
        QTest::addColumn<Optional>("preferred");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("card") << Optional("CARD") << "Tarjeta";
        QTest::newRow("bank transfer") << Optional("BANK_TRANSFER") << "Transferencia";
        QTest::newRow("cash receipt") << Optional("CASH_RECEIPT") << "Recibo a la vista";
        QTest::newRow("cheque has no option") << Optional("CHEQUE") << "Efectivo";
        QTest::newRow("none") << Optional() << "Efectivo";
        QTest::newRow("empty") << Optional("") << "Efectivo";
        QTest::newRow("matched exactly, not by case") << Optional("card") << "Efectivo";
    }

    void optionChosenFirst() {
        QFETCH(Optional, preferred);
        QFETCH(QString, chosen);
        QCOMPARE(prominentConfig(getPaymentOptionConfigs(), preferred)->label, chosen);
    }

    void optionChosenFirstWithoutPrimaryOptions() {
        const QList<PaymentOptionConfig> slipOnly{getPaymentOptionConfigs().last()};
        QCOMPARE(prominentConfig(slipOnly, Optional("CARD")), slipOnly.first());
        QCOMPARE(prominentConfig({}, Optional("CARD")), std::nullopt);
    }

    void stepperBounds_data() {
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<bool>("increase");
        QTest::newRow("1 of 3") << qint64(1) << qint64(3) << false << true;
        QTest::newRow("2 of 3") << qint64(2) << qint64(3) << true << true;
        QTest::newRow("3 of 3") << qint64(3) << qint64(3) << true << false;
        QTest::newRow("1 of 1") << qint64(1) << qint64(1) << false << false;
        QTest::newRow("no stock") << qint64(1) << qint64(0) << false << false;
        QTest::newRow("stock fell below the line") << qint64(4) << qint64(2) << true << false;
    }

    void stepperBounds() {
        QFETCH(qint64, quantity);
        QFETCH(qint64, stock);
        const SelectedInventoryItem line{item("a", stock), quantity};
        QFETCH(bool, decrease);
        QCOMPARE(SaleSelection::canDecrease(line), decrease);
        QFETCH(bool, increase);
        QCOMPARE(SaleSelection::canIncrease(line), increase);
    }

    void tapsAddEachItemOnce() {
        SaleSelection selection;
        QCOMPARE(selection.add(item("a", 3)), SaleSelection::Added::added);
        QCOMPARE(selection.add(item("b", 0)), SaleSelection::Added::added);
        // A second tap, even with other loaded values, leaves the line alone.
        QCOMPARE(selection.add(item("a", 7)), SaleSelection::Added::alreadySelected);
        QCOMPARE(describe(selection), QStringLiteral("ax1 bx1"));
        QCOMPARE(selection.lines().first().item.quantity, 3);
    }

    void quantitiesKeepTheirPlaceAndZeroRemoves() {
        SaleSelection selection;
        for (const char* id : {"a", "b", "c"})
            selection.add(item(id, 5));
        selection.updateQuantity(selection.lines().at(1), 4);
        QCOMPARE(describe(selection), QStringLiteral("ax1 bx4 cx1"));
        selection.updateQuantity({item("z", 5), 1}, 3);
        QCOMPARE(describe(selection), QStringLiteral("ax1 bx4 cx1"));
        selection.updateQuantity(selection.lines().first(), 0);
        QCOMPARE(describe(selection), QStringLiteral("bx4 cx1"));
        selection.remove(selection.lines().last());
        QCOMPARE(describe(selection), QStringLiteral("bx4"));
        selection.clear();
        QVERIFY(selection.isEmpty());
        QCOMPARE(selection.total(), JsonNumber::integral(0));
    }

    void scansAddThenRaiseWithinStock() {
        SaleSelection selection;
        const InventoryItem two = item("a", 2);
        QCOMPARE(selection.addScanned(two), SaleSelection::Scanned::added);
        QCOMPARE(selection.addScanned(two), SaleSelection::Scanned::raised);
        QCOMPARE(selection.addScanned(two), SaleSelection::Scanned::atStockLimit);
        QCOMPARE(describe(selection), QStringLiteral("ax2"));
        // Out of stock as the server just said: no line. As only the till kept it (no server): added as a tap
        // would, then no further, since a sale without the server is recorded whatever the stock.
        const InventoryItem none = item("b", 0);
        QCOMPARE(selection.addScanned(none), SaleSelection::Scanned::outOfStock);
        QCOMPARE(describe(selection), QStringLiteral("ax2"));
        QCOMPARE(selection.addScanned(none, false), SaleSelection::Scanned::added);
        QCOMPARE(selection.addScanned(none, false), SaleSelection::Scanned::atStockLimit);
        QCOMPARE(describe(selection), QStringLiteral("ax2 bx1"));
        QCOMPARE(selection.indexOfUpc(QStringLiteral("b")), 1);
        QCOMPARE(selection.indexOfUpc(QStringLiteral("B")), std::nullopt);
    }

    void totals_data() {
        QTest::addColumn<QList<SelectedInventoryItem>>("lines");
        QTest::addColumn<JsonNumber>("total");
        QTest::addColumn<QString>("eur");
        QTest::addColumn<QString>("unknownCurrency");
        QTest::newRow("empty") << QList<SelectedInventoryItem>{} << JsonNumber::integral(0) << "€0.00"
                               << "0";
        QTest::newRow("2.5 x 2 and 10 x 1")
            << QList<SelectedInventoryItem>{{item("a", 9, JsonNumber::fractional(2.5)), 2},
                                            {item("b", 9, JsonNumber::integral(10)), 1}}
            << JsonNumber::fractional(15.0) << "€15.00"
            << "15.0";
        QTest::newRow("integral prices stay integral")
            << QList<SelectedInventoryItem>{{item("a", 9, JsonNumber::integral(3)), 2},
                                            {item("b", 9, JsonNumber::integral(4)), 1}}
            << JsonNumber::integral(10) << "€10.00"
            << "10";
        QTest::newRow("not rounded") << QList<SelectedInventoryItem>{{item("a", 9, JsonNumber::fractional(0.1)), 3}}
                                     << JsonNumber::fractional(0.1 * 3) << "€0.30"
                                     << "0.30000000000000004";
    }

    void totals() {
        QFETCH(QList<SelectedInventoryItem>, lines);
        QFETCH(JsonNumber, total);
        SaleSelection selection;
        for (const SelectedInventoryItem& line : lines) {
            selection.add(line.item);
            selection.updateQuantity(line, line.quantity);
        }
        QCOMPARE(selection.total(), total);
        QFETCH(QString, eur);
        QCOMPARE(SellingFormat::moneyOrPlain(selection.total(), Optional("eur")), eur);
        QFETCH(QString, unknownCurrency);
        QCOMPARE(SellingFormat::moneyOrPlain(selection.total(), Optional("MXN")), unknownCurrency);
    }

    void moneyFallbacks() {
        QCOMPARE(SellingFormat::moneyOrTwoDecimals(12.5, std::nullopt), QStringLiteral("€12.50"));
        QCOMPARE(SellingFormat::moneyOrTwoDecimals(12.5, Optional("")), QStringLiteral("12.50"));
        QCOMPARE(SellingFormat::moneyOrTwoDecimals(2, Optional("usd")), QStringLiteral("$2.00"));
        QCOMPARE(SellingFormat::moneyOrDash(JsonNumber::integral(3), Optional("XYZ")), QStringLiteral("-"));
        QCOMPARE(SellingFormat::moneyOrDash(JsonNumber::integral(3), Optional("GBP")), QStringLiteral("£3.00"));
    }

    void clientWording_data() {
        QTest::addColumn<Optional>("id");
        QTest::addColumn<Optional>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("banner");
        QTest::newRow("client") << Optional("c1") << Optional("Ana") << "Ana"
                                << "Ana";
        QTest::newRow("blank name") << Optional("c1") << Optional("   ") << "Cliente al contado"
                                    << "Cliente al contado";
        QTest::newRow("spot client") << Optional() << Optional() << "Cliente al contado"
                                     << "Cliente al contado";
        QTest::newRow("name without id") << Optional() << Optional("Ana") << "Ana"
                                         << "Cliente al contado";
        QTest::newRow("empty id") << Optional("") << Optional("Ana") << "Ana"
                                  << "Cliente al contado";
    }

    void clientWording() {
        QFETCH(Optional, id);
        QFETCH(Optional, name);
        QFETCH(QString, label);
        QCOMPARE(SellingFormat::clientLabel(name), label);
        QFETCH(QString, banner);
        QCOMPARE(SellingFormat::clientBannerTitle(id, name), banner);
    }

    void shortSaleIds_data() {
        QTest::addColumn<Optional>("id");
        QTest::addColumn<QString>("shortId");
        QTest::newRow("uuid") << Optional("3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6") << "C3D4E5F6";
        QTest::newRow("short") << Optional("ab12") << "AB12";
        QTest::newRow("exactly 8") << Optional("abcdef12") << "ABCDEF12";
        QTest::newRow("9") << Optional("zabcdef12") << "ABCDEF12";
        QTest::newRow("none") << Optional() << "";
    }

    void shortSaleIds() {
        QFETCH(Optional, id);
        QFETCH(QString, shortId);
        QCOMPARE(SellingFormat::shortSaleId(id), shortId);
    }
};

QTEST_MAIN(SellingRulesTest)
#include "test_selling_rules.moc"
