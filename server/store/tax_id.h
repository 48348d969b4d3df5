#pragma once
// Spanish tax ids (NIF) as the tax agency issues them: a DNI (eight digits and a letter), an NIE (X, Y or Z, seven
// digits and a letter) or a company's CIF (a letter, seven digits and a control digit or letter). Each ends in a
// control character computed from the rest, which catches a mistyped digit.

#include <QString>
#include <optional>
#include <string>

class TaxId final {
public:
    // Capitals, without the spaces, dots and hyphens people write between the parts ("b-12.345.678" is B12345678).
    static QString normalized(const QString& text);
    // What is wrong with a normalized tax id, as the end of a sentence ("has the wrong control character"); none
    // when it is a valid DNI, NIE or CIF.
    static std::optional<std::string> fault(const QString& taxId);

    // The control letter of a DNI number (also of an NIE, its first letter read as 0, 1 or 2).
    static QChar dniLetter(qint64 number);
    // The control digit of a CIF's seven digits.
    static int cifDigit(const QString& sevenDigits);
};
