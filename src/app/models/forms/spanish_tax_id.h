#pragma once
// A Spanish tax id (NIF) as the tax agency issues it, checked as the backend checks it: a DNI (eight digits and a
// letter), an NIE (X, Y or Z, seven digits and a letter) or a company's CIF (a letter, seven digits and a control
// digit or letter). The control character catches a mistyped digit before the backend refuses it.

#include <QChar>
#include <QString>

#include <optional>

enum class TaxIdFault {
    // Not shaped as any of the three kinds.
    notANif,
    // A DNI or NIE whose letter does not match its number.
    wrongLetter,
    // A CIF whose control digit or letter does not match.
    wrongControl
};

class SpanishTaxId final {
public:
    SpanishTaxId() = delete;

    // Capitals, without the spaces, dots and hyphens people write between the parts ("b-12.345.678" is B12345678).
    static QString normalized(const QString& text);
    // What is wrong with the id as typed (it is normalized first); none for a valid DNI, NIE or CIF.
    static std::optional<TaxIdFault> fault(const QString& text);

private:
    static QChar dniLetter(qint64 number);
    static int cifDigit(const QString& sevenDigits);
    static bool cifControlMatches(const QString& cif);
};
