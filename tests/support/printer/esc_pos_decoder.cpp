#include "printer/esc_pos_decoder.h"

#include <iconv.h>

#include <vector>

namespace {

constexpr unsigned char ESC = 0x1b;
constexpr unsigned char GS = 0x1d;
constexpr unsigned char LF = 0x0a;

QString tableName(int number) {
    switch (number) {
    case 0:
        return QStringLiteral("IBM437");
    case 2:
        return QStringLiteral("IBM850");
    case 16:
        return QStringLiteral("CP1252");
    case 19:
        return QStringLiteral("IBM858");
    default:
        return QString();
    }
}

// Decoded with iconv from the printer's table, on its own, so that the writer's encoder is not checked by itself.
QString decodeText(const QByteArray& bytes, const QString& table) {
    iconv_t cd = iconv_open("UTF-8", table.toLatin1().constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString();
    QByteArray in = bytes;
    std::vector<char> out(static_cast<size_t>(bytes.size()) * 4 + 4);
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1))
        return QStringLiteral("<undecodable>");
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

class Reader final {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    DecodedJob run() {
        while (m_at < m_bytes.size()) {
            const auto byte = static_cast<unsigned char>(m_bytes.at(m_at++));
            if (byte == LF)
                endLine();
            else if (byte == ESC)
                escape();
            else if (byte == GS)
                groupSeparator();
            else if (byte < 0x20 || byte == 0x7f)
                problem(QStringLiteral("control byte 0x%1").arg(byte, 2, 16, QLatin1Char('0')));
            else
                text(static_cast<char>(byte));
        }
        if (!m_line.isEmpty())
            problem(QStringLiteral("text left without a line feed: %1").arg(QString::fromLatin1(m_line)));
        m_job.table = m_table;
        return m_job;
    }

private:
    int next() {
        if (m_at >= m_bytes.size()) {
            problem(QStringLiteral("command cut short"));
            return 0;
        }
        return static_cast<unsigned char>(m_bytes.at(m_at++));
    }

    void problem(const QString& what) { m_job.problems.append(what); }

    void text(char byte) {
        if (m_line.isEmpty())
            m_lineStyle = m_style;
        m_line.append(byte);
    }

    void endLine() {
        if (m_line.isEmpty())
            m_lineStyle = m_style;
        DecodedLine line = m_lineStyle;
        line.text = decodeText(m_line, m_table);
        line.columns = m_line.size();
        m_job.lines.append(line);
        m_line.clear();
    }

    void escape() {
        const int command = next();
        switch (command) {
        case '@':
            m_job.initialised = true;
            m_style = DecodedLine{};
            m_table = tableName(0);
            break;
        case 'R':
            if (next() != 0)
                problem(QStringLiteral("an international set other than USA"));
            break;
        case 't': {
            const int number = next();
            m_table = tableName(number);
            if (m_table.isEmpty())
                problem(QStringLiteral("unknown table %1").arg(number));
            break;
        }
        case 'a':
            m_style.alignment = next();
            break;
        case 'E':
            m_style.bold = next() != 0;
            break;
        case 'd':
            for (int lines = next(); lines > 0; --lines)
                endLine();
            break;
        case 'p':
            next();
            next();
            next();
            ++m_job.drawerKicks;
            break;
        default:
            problem(QStringLiteral("unknown command ESC 0x%1").arg(command, 2, 16, QLatin1Char('0')));
        }
    }

    void groupSeparator() {
        const int command = next();
        if (command == '!') {
            const int size = next();
            m_style.doubleSize = size == 0x11;
            if (size != 0 && size != 0x11)
                problem(QStringLiteral("character size 0x%1").arg(size, 2, 16));
        } else if (command == 'V') {
            const int mode = next();
            if (mode == 65 || mode == 66)
                next();
            ++m_job.cuts;
        } else if (command == '(') {
            if (next() != 'k')
                problem(QStringLiteral("unknown GS ( function"));
            else
                qrFunction();
        } else {
            problem(QStringLiteral("unknown command GS 0x%1").arg(command, 2, 16, QLatin1Char('0')));
        }
    }

    void qrFunction() {
        const int low = next();
        const int high = next();
        const qsizetype length = low + 256 * high;
        const QByteArray body = m_bytes.mid(m_at, length);
        m_at += length;
        if (body.size() != length || length < 2 || body.at(0) != '1') {
            problem(QStringLiteral("malformed QR function"));
            return;
        }
        const char function = body.at(1);
        const QByteArray parameters = body.mid(2);
        if (function == 'A' && parameters.size() == 2)
            m_qr.model = parameters.at(0) - '0';
        else if (function == 'C' && parameters.size() == 1)
            m_qr.moduleSize = parameters.at(0);
        else if (function == 'E' && parameters.size() == 1)
            m_qr.errorCorrection = parameters.at(0);
        else if (function == 'P' && parameters.startsWith('0'))
            m_qr.payload = parameters.mid(1);
        else if (function == 'Q' && parameters == QByteArray(1, '0'))
            m_job.qrCodes.append(m_qr);
        else
            problem(QStringLiteral("unknown QR function %1").arg(function));
    }

    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    DecodedJob m_job;
    DecodedLine m_style;
    DecodedLine m_lineStyle;
    DecodedQr m_qr;
    QString m_table = tableName(0);
    QByteArray m_line;
};

} // namespace

QStringList DecodedJob::texts() const {
    QStringList all;
    for (const DecodedLine& line : lines)
        all.append(line.text);
    return all;
}

const DecodedLine* DecodedJob::lineStartingWith(const QString& start) const {
    for (const DecodedLine& line : lines) {
        if (line.text.startsWith(start))
            return &line;
    }
    return nullptr;
}

DecodedJob EscPosDecoder::decode(const QByteArray& bytes) {
    return Reader(bytes).run();
}
