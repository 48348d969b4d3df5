#pragma once
// Writes the ESC/POS commands of one print job: the printer's character table, text wrapped to the paper's columns,
// bold, double size, alignment, two-column lines, the printer's own QR code, the paper cut and the drawer kick.
// Owns the bytes written so far and the encoder of the table.

#include "models/receipt/receipt_printer_settings.h"
#include "utils/receipt/code_page_encoder.h"

#include <QByteArray>
#include <QList>
#include <QString>

class EscPosWriter final {
public:
    enum class Align { left, centre, right };

    // Starts the job: resets the printer, keeps ASCII as ASCII and selects the character table.
    EscPosWriter(PrinterCodePage codePage, PaperWidth paperWidth);

    EscPosWriter& align(Align alignment);
    EscPosWriter& bold(bool on);
    // Double width and height: half as many characters fit on a line.
    EscPosWriter& doubleSize(bool on);
    // The text on as many lines as it needs, broken between words where it can.
    EscPosWriter& text(const QString& text);
    // The description on the left and the amount on the right of the first line; a long description goes on below.
    EscPosWriter& columns(const QString& left, const QString& right);
    // A line of dashes across the paper.
    EscPosWriter& rule();
    EscPosWriter& feed(int lines);
    // A QR code of model 2 at error correction M whose side is 30 to 40 mm for this payload.
    EscPosWriter& qrCode(const QByteArray& payload);
    // Feeds the last line past the cutter and cuts, leaving a hinge.
    EscPosWriter& cut();
    // Pulses the drawer pin of the printer's drawer port.
    EscPosWriter& kickDrawer();

    // Characters that fit on a line at the current size.
    int lineWidth() const;
    const QByteArray& bytes() const { return m_bytes; }

    // Dots per module so that a symbol for this many bytes is 30 to 40 mm a side on an 8 dots/mm printer.
    static int qrModuleSize(qsizetype payloadBytes);
    // The line broken into pieces of at most `width` bytes, between words where a space allows.
    static QList<QByteArray> wrap(const QByteArray& line, int width);

private:
    void appendLine(const QByteArray& line);

    CodePageEncoder m_encoder;
    QByteArray m_bytes;
    int m_columns;
    bool m_doubleSize = false;
};
