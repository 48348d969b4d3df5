#pragma once
// Item codes read by GS1's rules, so that one product is one item however its code reaches the counter. A code of
// 8, 12, 13 or 14 digits is a GTIN (EAN-8, UPC-A, EAN-13, GTIN-14) and is kept unique and looked up as its GTIN-14:
// padded with zeros on the left, so that 036000291452, 0036000291452 and 00036000291452 are one product. Eight digits
// are an EAN-8, as GS1 reads them; only eight digits whose EAN-8 check digit is wrong, that start with number system
// 0 or 1 and whose UPC-E check digit is right are a UPC-E, expanded to its UPC-A. Any other code (letters, other
// lengths) is the shop's own and is kept exactly as it is.

#include <QString>
#include <QStringView>
#include <optional>

class Gs1Code final {
public:
    enum class Kind { Own, Gtin, WrongCheckDigit };

    struct Reading {
        Kind kind = Kind::Own;
        // GTIN-14 for a GTIN, the code itself for the shop's own code, empty when the check digit is wrong.
        QString key;
        // "EAN-8", "UPC-E", "UPC-A", "EAN-13" or "GTIN-14"; empty for the shop's own code.
        QString symbology;
    };

    static Reading read(const QString& code);
    // Whether `text` is one or more of the digits 0 to 9, as every GTIN is.
    static bool isNumeric(const QString& text);
    // The check digit of GS1's modulo 10 over `digits` (the code without its check digit).
    static int checkDigit(QStringView digits);
    // The UPC-A (12 digits) that the UPC-E `code` (number system, six digits, check digit) stands for.
    static QString expandUpcE(QStringView code);
    // Why the code is refused, for a message that starts with `subject` ("Field 'items[0].upc'"); none when it is not.
    static std::optional<std::string> problem(const QString& code, const std::string& subject);

private:
    static bool checks(QStringView code);
};
