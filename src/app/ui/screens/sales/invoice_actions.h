#pragma once
// Which invoice actions a sale offers, from the state of its first invoice: generate a final invoice or an albarán
// when it has none, make a preliminary one final (or edit its notes), turn a final one back into a preliminary one;
// both invoiced states also open the PDF. A cancelled or refunded sale only opens the PDF it has.

#include <QList>
#include <QString>

// The screen operation an action button runs.
enum class InvoiceOperation {
    viewInvoicePdf,
    toggleInvoiceStatus,
    editDescription,
    generateInvoice,
    generatePreliminaryInvoice
};

struct InvoiceFlags {
    bool isInvoiced = false;
    bool hasPreliminaryInvoice = false;
    bool canEditNotes = false;
    bool saleTakesNoInvoice = false;
};

struct InvoiceActionButton {
    QString label;
    char32_t icon = 0;
    bool primary = false;
    InvoiceOperation operation = InvoiceOperation::viewInvoicePdf;

    friend bool operator==(const InvoiceActionButton&, const InvoiceActionButton&) = default;
};

struct InvoiceGlyph {
    static constexpr char32_t fileText = 0xE0CC;
    static constexpr char32_t undo = 0xE2A1;
    static constexpr char32_t edit = 0xE172;
    static constexpr char32_t receipt = 0xE3D3;
    static constexpr char32_t receiptText = 0xE5AC;
};

class InvoiceActions final {
public:
    InvoiceActions() = delete;

    // The buttons in the order shown, labelled in the current language.
    static QList<InvoiceActionButton> build(const InvoiceFlags& flags);
};
