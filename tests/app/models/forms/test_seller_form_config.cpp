// The workshop's tax details without widgets: the NIF check with its control characters, the bounds and shapes the
// backend applies, each field's message, the Seller made from the values, and a workshop read with and without them.

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_es.h"
#include "models/dto/json_read_error.h"
#include "models/dto/workshop.h"
#include "models/forms/seller_form_config.h"
#include "models/forms/spanish_tax_id.h"

#include <QtTest>

namespace {

const AppLocalizationsEs kSpanish;
const AppLocalizationsEn kEnglish;

// Searches every field of every section by name and returns a default-constructed field when no
// name matches, so a misspelled key gives an empty field rather than a failed lookup.
FormFieldConfig fieldOf(const FormConfig& config, const QString& key) {
    for (const FormFieldConfig& field : config.allFields())
        if (field.name == key)
            return field;
    return {};
}

// Builds a fresh form with no workshop on each call, so every check runs against blank initial
// values. It returns the named field's verdict: nullopt when the text passes, otherwise the
// message in the given language.
std::optional<QString> check(const AppLocalizations& texts, const QString& key, const QString& text) {
    return fieldOf(SellerFormConfig::createConfig(texts, std::nullopt), key).validator(text);
}

} // namespace

// QTest columns and QFETCH carry their values through QVariant, which needs the optional fault
// registered as a metatype.
Q_DECLARE_METATYPE(std::optional<TaxIdFault>)

class SellerFormConfigTest final : public QObject {
    Q_OBJECT

private slots:
    // Under the DNI rule the eight digits are taken modulo 23 and the remainder picks the letter:
    // 12345678 mod 23 is 14, which selects Z.
    void taxIdsAreCheckedByTheirControlCharacter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<TaxIdFault>>("fault");
        // An empty optional means no fault, so rows holding it expect the identifier to pass.
        const std::optional<TaxIdFault> valid;
        QTest::newRow("DNI") << "12345678Z" << valid;
        // Expects the surrounding blanks, dots and hyphens to be dropped and the lower-case letter
        // to count as upper case before the letter is checked.
        QTest::newRow("DNI, lower case with separators") << " 12.345.678-z " << valid;
        QTest::newRow("DNI, wrong letter") << "12345678A" << std::optional(TaxIdFault::wrongLetter);
        // The NIE's first letter counts as a leading digit, X as 0, Y as 1 and Z as 2, and then
        // the DNI rule runs: 01234567 mod 23 is 19, giving L; 11234567 gives 10, X; 21234567 gives
        // 1, R.
        QTest::newRow("NIE X") << "X1234567L" << valid;
        QTest::newRow("NIE Y") << "Y1234567X" << valid;
        QTest::newRow("NIE Z") << "Z1234567R" << valid;
        QTest::newRow("NIE, wrong letter") << "X1234567A" << std::optional(TaxIdFault::wrongLetter);
        // The CIF control comes from the digits 1234567. The even positions sum to 2+4+6=12, and
        // the odd ones doubled with their digits added give 2+6+1+5=14. Then (10 − 26 mod 10) mod
        // 10 is 4, which is written as the digit 4 or the letter D.
        QTest::newRow("CIF ending in its digit") << "B12345674" << valid;
        QTest::newRow("CIF written with a hyphen") << "b-12345674" << valid;
        QTest::newRow("CIF, wrong digit") << "B12345675" << std::optional(TaxIdFault::wrongControl);
        // A limited company's CIF ends in a digit; the matching letter is still wrong for it.
        QTest::newRow("CIF of a company, letter for a digit") << "B1234567D" << std::optional(TaxIdFault::wrongControl);
        // The P rows accept only the letter ending, the B rows only the digit, and the G rows
        // either one, so the first letter decides which endings count.
        QTest::newRow("CIF ending in its letter") << "P1234567D" << valid;
        QTest::newRow("CIF of a public body, digit for a letter")
            << "P12345674" << std::optional(TaxIdFault::wrongControl);
        QTest::newRow("CIF of either ending, letter") << "G1234567D" << valid;
        QTest::newRow("CIF of either ending, digit") << "G12345674" << valid;
        // A shape fault comes before any control check: seven digits with a letter give notANif
        // rather than wrongLetter, and so do an unknown first letter and blank text.
        QTest::newRow("too short") << "1234567Z" << std::optional(TaxIdFault::notANif);
        QTest::newRow("unknown first letter") << "K12345674" << std::optional(TaxIdFault::notANif);
        QTest::newRow("blank") << "" << std::optional(TaxIdFault::notANif);
    }

    void taxIdsAreCheckedByTheirControlCharacter() {
        QFETCH(QString, typed);
        QFETCH(std::optional<TaxIdFault>, fault);
        QCOMPARE(SpanishTaxId::fault(typed), fault);
    }

    void eachFieldSaysWhatIsWrongInItsLanguage_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        // Rows expecting a pass hold an empty string, which the test compares with the verdict
        // after value_or(QString()).
        const QString none;
        // One character past the 120-character bound shared by the legal name and the street.
        const QString longName(121, u'a');
        // Three blanks fail as empty, so the legal name is trimmed before the required check.
        QTest::newRow("blank legal name") << "legal_name"
                                          << "   "
                                          << "Razón social o nombre: obligatorio"
                                          << "Legal name is required";
        QTest::newRow("legal name of 120") << "legal_name" << QString(120, u'a') << none << none;
        QTest::newRow("legal name of 121") << "legal_name" << longName << "Como máximo 120 caracteres"
                                           << "At most 120 characters";
        // 124 characters in all still pass, so the length bound is measured after trimming.
        QTest::newRow("legal name of 120 within blanks") << "legal_name"
                                                         << "  " + QString(120, u'a') + "  " << none << none;
        // Each tax fault gets its own message, one for shape, one for the DNI or NIE letter and
        // one for the CIF control, matching the three faults checked above.
        QTest::newRow("not a NIF")
            << "tax_id"
            << "ES123"
            << "No es un NIF: escriba un DNI (12345678Z), un NIE (X1234567L) o un CIF (B12345674)"
            << "Not a NIF: type a DNI (12345678Z), an NIE (X1234567L) or a CIF (B12345674)";
        QTest::newRow("DNI letter") << "tax_id"
                                    << "12345678A"
                                    << "La letra no corresponde al número: revise el DNI o NIE"
                                    << "The letter does not match the number: check the DNI or NIE";
        QTest::newRow("CIF control") << "tax_id"
                                     << "B12345675"
                                     << "El carácter de control no corresponde: revise el CIF"
                                     << "The control character does not match: check the CIF";
        QTest::newRow("street of 121") << "street" << longName << "Como máximo 120 caracteres"
                                       << "At most 120 characters";
        // Postal codes must be exactly five digits from 01000 to 52999. 53001 lies above the range
        // and 2800 has only four digits, and both get the same message.
        QTest::newRow("postal code") << "postal_code"
                                     << "28001" << none << none;
        QTest::newRow("postal code above 52") << "postal_code"
                                              << "53001"
                                              << "Código postal español de cinco cifras (01000 a 52999)"
                                              << "A Spanish postal code of five digits (01000 to 52999)";
        QTest::newRow("postal code of four digits") << "postal_code"
                                                    << "2800"
                                                    << "Código postal español de cinco cifras (01000 a 52999)"
                                                    << "A Spanish postal code of five digits (01000 to 52999)";
        QTest::newRow("town of 51") << "town" << QString(51, u'a') << "Como máximo 50 caracteres"
                                    << "At most 50 characters";
        QTest::newRow("blank province") << "province"
                                        << ""
                                        << "Provincia: obligatorio"
                                        << "Province is required";
        // The phone is optional, so a blank one passes, yet its 20-character bound still applies.
        QTest::newRow("blank phone") << "phone"
                                     << "" << none << none;
        QTest::newRow("phone of 21") << "phone" << QString(21, u'6') << "Como máximo 20 caracteres"
                                     << "At most 20 characters";
        // A six-letter last label passes, while an address with no dot after the @ is rejected.
        QTest::newRow("e-mail with a long last label") << "email"
                                                       << "info@taller.online" << none << none;
        QTest::newRow("e-mail without a dot") << "email"
                                              << "info@taller"
                                              << "Introduzca un correo electrónico válido"
                                              << "Please enter a valid email address";
    }

    // Every row runs through both languages, so the Spanish and English texts are checked against
    // the same input.
    void eachFieldSaysWhatIsWrongInItsLanguage() {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        QCOMPARE(check(kSpanish, key, typed).value_or(QString()), spanish);
        QCOMPARE(check(kEnglish, key, typed).value_or(QString()), english);
    }

    // The callback is captured by reference and consulted when a validator runs, not when the
    // sections are built. Flipping started therefore changes the verdicts of fields that already
    // exist, without rebuilding the form.
    void anIdentityLeftForLaterIsAskedForWholeOnceStarted() {
        bool started = false;
        const QList<FormSection> sections =
            SellerFormConfig::sellerSections(kSpanish, std::nullopt, [&started] { return started; });
        // sellerSections returns bare sections, so they are wrapped in a FormConfig for fieldOf to
        // search through allFields.
        FormConfig config;
        config.sections = sections;
        const FormFieldConfig name = fieldOf(config, QStringLiteral("legal_name"));
        // While nothing is started, the legal name is neither required nor rejected when empty.
        QVERIFY(!name.required);
        QCOMPARE(name.validator(QString()), std::nullopt);
        // Bounds hold even while the rest may stay blank.
        QVERIFY(fieldOf(config, QStringLiteral("tax_id")).validator(QStringLiteral("123")));
        // Once started, the identity fields must be filled, while the phone stays optional.
        started = true;
        QCOMPARE(name.validator(QString()), QStringLiteral("Razón social o nombre: obligatorio"));
        QCOMPARE(fieldOf(config, QStringLiteral("phone")).validator(QString()), std::nullopt);
    }

    void theFormShowsTheWorkshopAndGivesTheSellerToSend() {
        // The seller holds only a legal name and a tax id, so the street has no initial value, and
        // the limit field shows retailLimit as the text 3000.
        Workshop workshop{QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR")};
        workshop.seller = Seller{QStringLiteral("Taller Norte SL"), QStringLiteral("B12345674")};
        workshop.simplifiedInvoiceLimit = SellerFormConfig::retailLimit;
        const FormConfig config = SellerFormConfig::createConfig(kSpanish, workshop);
        QCOMPARE(fieldOf(config, QStringLiteral("legal_name")).initialValue, QStringLiteral("Taller Norte SL"));
        QCOMPARE(fieldOf(config, QStringLiteral("street")).initialValue, std::nullopt);
        QCOMPARE(fieldOf(config, SellerFormConfig::limitKey).initialValue, QStringLiteral("3000"));
        QCOMPARE(fieldOf(config, SellerFormConfig::limitKey).choices().size(), 2);

        // Raw values as typed: a padded name, a lower-case tax id with separators, a blank phone
        // and an empty email.
        FormValues values;
        values.insert(QStringLiteral("legal_name"), QStringLiteral("  Taller Norte SL "));
        values.insert(QStringLiteral("tax_id"), QStringLiteral("b-12.345.674"));
        values.insert(QStringLiteral("street"), QStringLiteral("Calle Mayor 1"));
        values.insert(QStringLiteral("postal_code"), QStringLiteral("24001"));
        values.insert(QStringLiteral("town"), QStringLiteral("León"));
        values.insert(QStringLiteral("province"), QStringLiteral("León"));
        values.insert(QStringLiteral("phone"), QStringLiteral("  "));
        values.insert(QStringLiteral("email"), QString());
        values.insert(SellerFormConfig::limitKey, QStringLiteral("400"));
        // anyGiven is true here because some values are non-blank.
        QVERIFY(SellerFormConfig::anyGiven(values));
        // The text 400 picked in the limit field reads back as generalLimit.
        QCOMPARE(SellerFormConfig::limitOf(values), SellerFormConfig::generalLimit);
        // toSeller trims the name and writes the tax id upper-cased without separators. It turns
        // the blank phone and the empty email into null, writes the keys in a fixed order and
        // leaves the limit out of the seller.
        QCOMPARE(QByteArray::fromStdString(SellerFormConfig::toSeller(values).toJson().dump()),
                 QByteArray(R"({"legal_name":"Taller Norte SL","tax_id":"B12345674","street":"Calle Mayor 1",)"
                            R"("postal_code":"24001","town":"León","province":"León","phone":null,"email":null})"));
        // A tax id holding only a blank counts as not given, so whitespace alone does not make
        // anyGiven true.
        FormValues blank;
        blank.insert(QStringLiteral("tax_id"), QStringLiteral(" "));
        QVERIFY(!SellerFormConfig::anyGiven(blank));
    }

    void aWorkshopIsReadWithItsSellerOrAsUnknownFromAnOlderBackend() {
        // A seller with only its legal name arrives with null fields, the list of keys still
        // missing and the limit as a number.
        const auto full = nlohmann::json::parse(
            R"({"id":"w1","name":"Norte","currency":"EUR","vat":21,"seller":{"legal_name":"Taller Norte SL",)"
            R"("tax_id":null,"street":null,"postal_code":null,"town":null,"province":null,"phone":null,"email":null},)"
            R"("seller_missing":["tax_id","street","postal_code","town","province"],"simplified_invoice_limit":3000})");
        const Workshop workshop = Workshop::fromJson(full);
        QCOMPARE(workshop.seller->legalName, QStringLiteral("Taller Norte SL"));
        // A null tax id reads as nullopt, not as an empty string.
        QCOMPARE(workshop.seller->taxId, std::nullopt);
        QCOMPARE(workshop.sellerMissing, (QStringList{"tax_id", "street", "postal_code", "town", "province"}));
        QCOMPARE(workshop.simplifiedInvoiceLimit, 3000);

        // A reply without seller, seller_missing or simplified_invoice_limit still reads, and it
        // equals the workshop built from its three strings with those left unset.
        const Workshop older =
            Workshop::fromJson(nlohmann::json::parse(R"({"id":"w1","name":"Norte","currency":"EUR"})"));
        QCOMPARE(older, (Workshop{QStringLiteral("w1"), QStringLiteral("Norte"), QStringLiteral("EUR")}));
        QVERIFY(!older.seller);
        QVERIFY(older.sellerMissing.isEmpty());
        QVERIFY(!older.simplifiedInvoiceLimit);

        // A seller_missing given as a string instead of an array is rejected with JsonReadError
        // rather than read as empty.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 Workshop::fromJson(nlohmann::json::parse(
                                     R"({"id":"w1","name":"N","currency":"EUR","seller_missing":"x"})")));
    }
};

// Runs the slots under a QCoreApplication with no GUI; the .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(SellerFormConfigTest)
#include "test_seller_form_config.moc"
