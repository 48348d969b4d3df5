#pragma once
// A billing record as the tax agency's schema describes it (SuministroInformacion.xsd): a RegistroAlta for an
// issue, a RegistroAnulacion for a cancellation, each with its chaining to the previous record of its seller, the
// SistemaInformatico block, the time it was made and its fingerprint. Also read back: the fields a fingerprint is
// computed from and the fingerprint a kept record states, for checking a chain.

#include "invoice/invoice_issue.h"
#include "invoice/record_fingerprint.h"

#include <QString>
#include <optional>

struct SystemInformation;

// The record a new one follows (RegistroAnterior): its invoice's identity and its fingerprint.
struct ChainLink {
    QString sellerTaxId;
    QString invoiceNumber;
    QString issueDate;
    QString fingerprint;
};

// An invoice as the tax agency identifies it: the issuer's NIF, its number and its date of issue (dd-mm-yyyy).
struct InvoiceIdentity {
    QString sellerTaxId;
    QString invoiceNumber;
    QString issueDate;
};

// What a record of issue says beyond the fields of its fingerprint.
struct IssueContent {
    QString sellerName;
    QString description;
    std::optional<InvoiceBuyer> buyer;
    qint64 vatBasisPoints = 0;
    qint64 taxBase = 0;
    // The invoice a rectifying invoice by difference (TipoRectificativa "I") rectifies.
    std::optional<InvoiceIdentity> rectified;
};

class BillingRecordXml final {
public:
    static QString issue(const RecordFingerprint& record, const IssueContent& content,
                         const std::optional<ChainLink>& previous, const SystemInformation& system);
    static QString cancellation(const RecordFingerprint& record, const std::optional<ChainLink>& previous,
                                const SystemInformation& system);

    struct Kept {
        RecordFingerprint facts;
        QString fingerprint;
    };
    // None when the text is not a well-formed record of either kind.
    static std::optional<Kept> read(const QString& xml);

    // Amounts as the schema writes them (ImporteSgn12.2Type): 123.45, -3.00.
    static QString amount(qint64 minorUnits);
    // dd-mm-yyyy (the schema's `fecha`).
    static QString date(const QDate& day);

    static const QString kNamespace;
};
