#pragma once
// Item codes read by GS1's rules, as the backend reads them, so that a misread or mistyped number is refused where it
// is entered instead of being looked up. A code of 8, 12, 13 or 14 digits is a GTIN (EAN-8, UPC-A, EAN-13, GTIN-14)
// and stands for its GTIN-14: padded with zeros on the left, so that 036000291452 and 0036000291452 are one product.
// Eight digits whose EAN-8 check digit is wrong, that start with number system 0 or 1 and whose UPC-E check digit is
// right are a UPC-E, expanded to its UPC-A. Any other code (letters, other lengths) is the shop's own and is kept as
// it is.

#include <QString>
#include <QStringView>

class Gs1Code final {
public:
    enum class Kind { own, gtin, wrongCheckDigit };

    struct Reading {
        Kind kind = Kind::own;
        // The GTIN-14 of a GTIN, the code itself for the shop's own code, empty when the check digit is wrong.
        QString key;
    };

    Gs1Code() = delete;

    static Reading read(const QString& code);
    static bool hasWrongCheckDigit(const QString& code) { return read(code).kind == Kind::wrongCheckDigit; }
    // Whether `text` is one or more of the digits 0 to 9, as every GTIN is.
    static bool isNumeric(const QString& text);
    // Whether `text` has the digits and the length of a GTIN, whatever its check digit.
    static bool hasGtinShape(const QString& text);
    // The check digit of GS1's modulo 10 over `digits` (the code without its check digit).
    static int checkDigit(QStringView digits);
    // The UPC-A (12 digits) that the UPC-E `code` (number system, six digits, check digit) stands for.
    static QString expandUpcE(QStringView code);
};
