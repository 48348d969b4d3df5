#include "utils/receipt/code_page_encoder.h"

#include <QChar>
#include <QHash>

#include <array>
#include <cerrno>

namespace {

// iconv_open's answer for a table it does not have.
const iconv_t kNoTable = reinterpret_cast<iconv_t>(-1);

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0);
}

// Typographic marks that neither table has and that no compatibility decomposition turns into ASCII.
QString typographicFallback(char32_t codePoint) {
    static const QHash<char32_t, QString> marks{
        {U'\u2018', QStringLiteral("'")},  {U'\u2019', QStringLiteral("'")},  {U'\u201a', QStringLiteral("'")},
        {U'\u201c', QStringLiteral("\"")}, {U'\u201d', QStringLiteral("\"")}, {U'\u201e', QStringLiteral("\"")},
        {U'\u2010', QStringLiteral("-")},  {U'\u2011', QStringLiteral("-")},  {U'\u2012', QStringLiteral("-")},
        {U'\u2013', QStringLiteral("-")},  {U'\u2014', QStringLiteral("-")},  {U'\u2212', QStringLiteral("-")},
        {U'\u2022', QStringLiteral("*")},  {U'\u00a0', QStringLiteral(" ")},
    };
    return marks.value(codePoint);
}

// The character without its accents and compatibility forms: "ō" gives "o", "ﬁ" gives "fi", "…" gives "...".
QString plainForm(char32_t codePoint) {
    const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_KD);
    QString plain;
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain;
}

} // namespace

CodePageEncoder::CodePageEncoder(PrinterCodePage codePage) : m_iconv(iconv_open(iconvName(codePage), "UTF-32LE")) {}

CodePageEncoder::~CodePageEncoder() {
    if (m_iconv != kNoTable)
        iconv_close(m_iconv);
}

const char* CodePageEncoder::iconvName(PrinterCodePage codePage) {
    return codePage == PrinterCodePage::pc858 ? "IBM858" : "CP1252";
}

QByteArray CodePageEncoder::encode(const QString& text) const {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        if (isControl(codePoint))
            out.append(' ');
        else if (codePoint < 0x80)
            out.append(static_cast<char>(codePoint));
        else if (!appendMapped(out, codePoint))
            appendReplacement(out, codePoint);
    }
    return out;
}

bool CodePageEncoder::appendMapped(QByteArray& out, char32_t codePoint) const {
    if (m_iconv == kNoTable)
        return false;
    std::array<char, 4> in{static_cast<char>(codePoint & 0xff), static_cast<char>((codePoint >> 8) & 0xff),
                           static_cast<char>((codePoint >> 16) & 0xff), static_cast<char>((codePoint >> 24) & 0xff)};
    std::array<char, 8> converted{};
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = converted.data();
    size_t outLeft = converted.size();
    const size_t result = iconv(m_iconv, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
    const qsizetype written = static_cast<qsizetype>(converted.size() - outLeft);
    // A single-byte table gives one byte or nothing; a control byte would be read as a command.
    if (result == static_cast<size_t>(-1) || written != 1 || static_cast<unsigned char>(converted[0]) < 0x20)
        return false;
    out.append(converted[0]);
    return true;
}

void CodePageEncoder::appendReplacement(QByteArray& out, char32_t codePoint) const {
    QString fallback = typographicFallback(codePoint);
    if (fallback.isEmpty())
        fallback = plainForm(codePoint);
    if (fallback.isEmpty()) {
        out.append('?');
        return;
    }
    for (const char32_t replacement : fallback.toUcs4()) {
        if (replacement < 0x80 && !isControl(replacement))
            out.append(static_cast<char>(replacement));
        else if (isControl(replacement) || replacement == codePoint || !appendMapped(out, replacement))
            out.append('?');
    }
}
