#include "store/tax_id.h"

#include <QRegularExpression>

namespace {

const QString kDniLetters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
// The letter a CIF may end in for each control digit.
const QString kCifLetters = QStringLiteral("JABCDEFGHI");
// Companies whose CIF ends in a letter (foreign, public and religious bodies, non-resident entities) or in a digit
// (limited companies, partnerships and communities of property); the other kinds may end in either.
const QString kCifEndsInLetter = QStringLiteral("NPQRSW");
const QString kCifEndsInDigit = QStringLiteral("ABEH");

std::optional<std::string> dniFault(const QString& digits, QChar letter) {
    if (TaxId::dniLetter(digits.toLongLong()) != letter) {
        return "has the wrong control letter";
    }
    return std::nullopt;
}

std::optional<std::string> cifFault(const QString& taxId) {
    const QChar kind = taxId.at(0);
    const QChar control = taxId.at(8);
    const int digit = TaxId::cifDigit(taxId.mid(1, 7));
    const bool digitMatches = control == QLatin1Char(static_cast<char>('0' + digit));
    const bool letterMatches = control == kCifLetters.at(digit);
    const bool matches = kCifEndsInLetter.contains(kind)  ? letterMatches
                         : kCifEndsInDigit.contains(kind) ? digitMatches
                                                          : digitMatches || letterMatches;
    if (!matches) {
        return "has the wrong control character";
    }
    return std::nullopt;
}

} // namespace

QString TaxId::normalized(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s.\\-]"));
    return text.toUpper().remove(separators);
}

std::optional<std::string> TaxId::fault(const QString& taxId) {
    static const QRegularExpression dni(QStringLiteral("^([0-9]{8})([A-Z])$"));
    static const QRegularExpression nie(QStringLiteral("^([XYZ])([0-9]{7})([A-Z])$"));
    static const QRegularExpression cif(QStringLiteral("^[ABCDEFGHJNPQRSUVW][0-9]{7}[0-9A-J]$"));
    if (const auto match = dni.match(taxId); match.hasMatch()) {
        return dniFault(match.captured(1), match.captured(2).at(0));
    }
    if (const auto match = nie.match(taxId); match.hasMatch()) {
        const auto prefix = QString::number(QStringLiteral("XYZ").indexOf(match.captured(1)));
        return dniFault(prefix + match.captured(2), match.captured(3).at(0));
    }
    if (cif.match(taxId).hasMatch()) {
        return cifFault(taxId);
    }
    return "is not a DNI, NIE or CIF (nine characters such as 12345678Z, X1234567L or B12345674)";
}

QChar TaxId::dniLetter(qint64 number) {
    return kDniLetters.at(static_cast<qsizetype>(number % kDniLetters.size()));
}

int TaxId::cifDigit(const QString& sevenDigits) {
    int sum = 0;
    for (qsizetype i = 0; i < sevenDigits.size(); ++i) {
        const int digit = sevenDigits.at(i).digitValue();
        // Odd positions (counting from one) are doubled and their digits added.
        sum += i % 2 == 0 ? (2 * digit) / 10 + (2 * digit) % 10 : digit;
    }
    return (10 - sum % 10) % 10;
}
