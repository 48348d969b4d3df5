#include "utils/receipt/esc_pos_writer.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

constexpr char ESC = 0x1b;
constexpr char GS = 0x1d;
constexpr char LF = 0x0a;

// Bytes a symbol of each version holds at error correction M in byte mode (ISO/IEC 18004, table 7).
constexpr std::array<int, 40> kQrCapacityM{
    14,  26,  42,  62,  84,  106,  122,  152,  180,  213,  251,  287,  331,  362,  412,  450,  504,  560,  624,  666,
    711, 779, 857, 911, 997, 1059, 1125, 1190, 1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989, 2099, 2213, 2331};
constexpr int kDotsPerMillimetre = 8;
constexpr int kQrLargestSide = 35 * kDotsPerMillimetre;
constexpr int kQrSmallestSide = 30 * kDotsPerMillimetre;

QByteArray command(std::initializer_list<char> bytes) {
    return QByteArray(bytes.begin(), static_cast<qsizetype>(bytes.size()));
}

char tableNumber(PrinterCodePage codePage) {
    return codePage == PrinterCodePage::pc858 ? 19 : 16;
}

// GS ( k with its two length bytes, which count the function's own bytes after them.
QByteArray qrFunction(char function, const QByteArray& parameters) {
    const qsizetype length = parameters.size() + 2;
    QByteArray bytes = command(
        {GS, '(', 'k', static_cast<char>(length & 0xff), static_cast<char>((length >> 8) & 0xff), '1', function});
    bytes.append(parameters);
    return bytes;
}

} // namespace

EscPosWriter::EscPosWriter(PrinterCodePage codePage, PaperWidth paperWidth)
    : m_encoder(codePage), m_columns(ReceiptPrinterSettings::columns(paperWidth)) {
    m_bytes.reserve(2048);
    m_bytes.append(command({ESC, '@'}));
    // The international set decides what some ASCII bytes ("#", "$", "@") print; 0 keeps them ASCII.
    m_bytes.append(command({ESC, 'R', 0}));
    m_bytes.append(command({ESC, 't', tableNumber(codePage)}));
}

EscPosWriter& EscPosWriter::align(Align alignment) {
    m_bytes.append(command({ESC, 'a', static_cast<char>(alignment)}));
    return *this;
}

EscPosWriter& EscPosWriter::bold(bool on) {
    m_bytes.append(command({ESC, 'E', static_cast<char>(on ? 1 : 0)}));
    return *this;
}

EscPosWriter& EscPosWriter::doubleSize(bool on) {
    m_doubleSize = on;
    m_bytes.append(command({GS, '!', static_cast<char>(on ? 0x11 : 0x00)}));
    return *this;
}

EscPosWriter& EscPosWriter::text(const QString& text) {
    for (const QByteArray& line : wrap(m_encoder.encode(text), lineWidth()))
        appendLine(line);
    return *this;
}

EscPosWriter& EscPosWriter::columns(const QString& left, const QString& right) {
    const QByteArray amount = m_encoder.encode(right);
    const int width = lineWidth();
    const int leftWidth = width - static_cast<int>(amount.size()) - 1;
    if (leftWidth < 1) {
        text(left);
        return text(right);
    }
    QList<QByteArray> lines = wrap(m_encoder.encode(left), leftWidth);
    QByteArray first = lines.takeFirst();
    first.append(QByteArray(width - first.size() - amount.size(), ' '));
    first.append(amount);
    appendLine(first);
    for (const QByteArray& line : lines)
        appendLine(line);
    return *this;
}

EscPosWriter& EscPosWriter::rule() {
    appendLine(QByteArray(lineWidth(), '-'));
    return *this;
}

EscPosWriter& EscPosWriter::feed(int lines) {
    m_bytes.append(command({ESC, 'd', static_cast<char>(std::clamp(lines, 0, 255))}));
    return *this;
}

EscPosWriter& EscPosWriter::qrCode(const QByteArray& payload) {
    m_bytes.append(qrFunction('A', command({'2', 0})));
    m_bytes.append(qrFunction('C', QByteArray(1, static_cast<char>(qrModuleSize(payload.size())))));
    m_bytes.append(qrFunction('E', QByteArray(1, '1')));
    m_bytes.append(qrFunction('P', QByteArray(1, '0') + payload));
    m_bytes.append(qrFunction('Q', QByteArray(1, '0')));
    m_bytes.append(LF);
    return *this;
}

EscPosWriter& EscPosWriter::cut() {
    m_bytes.append(command({GS, 'V', 'B', 0}));
    return *this;
}

EscPosWriter& EscPosWriter::kickDrawer() {
    // Pin 2, on for 50 ms and off for 500 ms: what drawers on the printer's RJ11 port expect.
    m_bytes.append(command({ESC, 'p', 0, 25, static_cast<char>(250)}));
    return *this;
}

int EscPosWriter::lineWidth() const {
    return m_doubleSize ? m_columns / 2 : m_columns;
}

int EscPosWriter::qrModuleSize(qsizetype payloadBytes) {
    const auto version = std::lower_bound(kQrCapacityM.begin(), kQrCapacityM.end(), payloadBytes);
    const int modules = 17 + 4 * static_cast<int>(std::distance(kQrCapacityM.begin(), version) + 1);
    int size = kQrLargestSide / modules;
    if (size * modules < kQrSmallestSide)
        ++size;
    return std::clamp(size, 1, 16);
}

QList<QByteArray> EscPosWriter::wrap(const QByteArray& line, int width) {
    QList<QByteArray> lines;
    QByteArray rest = line;
    while (rest.size() > width) {
        const qsizetype space = rest.lastIndexOf(' ', width);
        const qsizetype cut = space > 0 ? space : width;
        QByteArray piece = rest.left(cut);
        while (piece.endsWith(' '))
            piece.chop(1);
        lines.append(piece);
        rest = rest.mid(cut);
        while (rest.startsWith(' '))
            rest.remove(0, 1);
    }
    if (!rest.isEmpty() || lines.isEmpty())
        lines.append(rest);
    return lines;
}

void EscPosWriter::appendLine(const QByteArray& line) {
    m_bytes.append(line);
    m_bytes.append(LF);
}
