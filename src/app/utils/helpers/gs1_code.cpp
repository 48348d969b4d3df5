#include "utils/helpers/gs1_code.h"

#include <algorithm>

namespace {

constexpr qsizetype kGtin14Length = 14;

bool checks(QStringView code) {
    return Gs1Code::checkDigit(code.first(code.size() - 1)) == code.back().digitValue();
}

bool isUpcE(const QString& code) {
    const QChar system = code.front();
    return (system == QLatin1Char('0') || system == QLatin1Char('1')) &&
           Gs1Code::checkDigit(QStringView(Gs1Code::expandUpcE(code)).first(11)) == code.back().digitValue();
}

} // namespace

bool Gs1Code::isNumeric(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool Gs1Code::hasGtinShape(const QString& text) {
    const qsizetype length = text.size();
    return isNumeric(text) && (length == 8 || length == 12 || length == 13 || length == kGtin14Length);
}

int Gs1Code::checkDigit(QStringView digits) {
    // Weights 3 and 1 alternate from the digit next to the check digit leftwards.
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += it->digitValue() * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString Gs1Code::expandUpcE(QStringView code) {
    // Number system, then the six digits d1..d6, then the check digit; d6 says where the zeros go.
    const QString text = code.toString();
    const QString system = text.left(1);
    const QString body = text.mid(1, 6);
    const QString check = text.right(1);
    const QChar last = body.back();
    if (last <= QLatin1Char('2'))
        return system + body.left(2) + last + QStringLiteral("0000") + body.mid(2, 3) + check;
    if (last == QLatin1Char('3'))
        return system + body.left(3) + QStringLiteral("00000") + body.mid(3, 2) + check;
    if (last == QLatin1Char('4'))
        return system + body.left(4) + QStringLiteral("00000") + body.mid(4, 1) + check;
    return system + body.left(5) + QStringLiteral("0000") + last + check;
}

Gs1Code::Reading Gs1Code::read(const QString& code) {
    if (!hasGtinShape(code))
        return {Kind::own, code};
    if (checks(code))
        return {Kind::gtin, code.rightJustified(kGtin14Length, QLatin1Char('0'))};
    if (code.size() == 8 && isUpcE(code))
        return {Kind::gtin, expandUpcE(code).rightJustified(kGtin14Length, QLatin1Char('0'))};
    return {Kind::wrongCheckDigit, {}};
}
