#include "models/forms/spanish_tax_id.h"

#include <QRegularExpression>

namespace {

const QString kDniLetters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
// The letter a CIF may end in for each control digit.
const QString kCifLetters = QStringLiteral("JABCDEFGHI");
// Kinds of company whose CIF must end in a letter, or in a digit; the other kinds may end in either.
const QString kCifEndsInLetter = QStringLiteral("NPQRSW");
const QString kCifEndsInDigit = QStringLiteral("ABEH");

} // namespace

QString SpanishTaxId::normalized(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s.\\-]"));
    return text.toUpper().remove(separators);
}

std::optional<TaxIdFault> SpanishTaxId::fault(const QString& text) {
    static const QRegularExpression dni(QStringLiteral("^([0-9]{8})([A-Z])$"));
    static const QRegularExpression nie(QStringLiteral("^([XYZ])([0-9]{7})([A-Z])$"));
    static const QRegularExpression cif(QStringLiteral("^[ABCDEFGHJNPQRSUVW][0-9]{7}[0-9A-J]$"));
    const QString id = normalized(text);
    if (const QRegularExpressionMatch match = dni.match(id); match.hasMatch()) {
        if (dniLetter(match.captured(1).toLongLong()) != match.captured(2).at(0))
            return TaxIdFault::wrongLetter;
        return std::nullopt;
    }
    if (const QRegularExpressionMatch match = nie.match(id); match.hasMatch()) {
        // The first letter stands for 0, 1 or 2 in front of the number.
        const QString number = QString::number(QStringLiteral("XYZ").indexOf(match.captured(1))) + match.captured(2);
        if (dniLetter(number.toLongLong()) != match.captured(3).at(0))
            return TaxIdFault::wrongLetter;
        return std::nullopt;
    }
    if (cif.match(id).hasMatch())
        return cifControlMatches(id) ? std::nullopt : std::optional<TaxIdFault>(TaxIdFault::wrongControl);
    return TaxIdFault::notANif;
}

QChar SpanishTaxId::dniLetter(qint64 number) {
    return kDniLetters.at(static_cast<qsizetype>(number % kDniLetters.size()));
}

int SpanishTaxId::cifDigit(const QString& sevenDigits) {
    int sum = 0;
    for (qsizetype i = 0; i < sevenDigits.size(); ++i) {
        const int digit = sevenDigits.at(i).digitValue();
        // Odd positions (counting from one) are doubled and their digits added.
        sum += i % 2 == 0 ? (2 * digit) / 10 + (2 * digit) % 10 : digit;
    }
    return (10 - sum % 10) % 10;
}

bool SpanishTaxId::cifControlMatches(const QString& cif) {
    const QChar kind = cif.at(0);
    const QChar control = cif.at(8);
    const int digit = cifDigit(cif.mid(1, 7));
    const bool digitMatches = control == QLatin1Char(static_cast<char>('0' + digit));
    const bool letterMatches = control == kCifLetters.at(digit);
    if (kCifEndsInLetter.contains(kind))
        return letterMatches;
    if (kCifEndsInDigit.contains(kind))
        return digitMatches;
    return digitMatches || letterMatches;
}
