#include "invoice/kept_records.h"

#include "store/database.h"
#include "store/sql_statement.h"

namespace {

constexpr qint64 kPage = 1000;

} // namespace

void KeptRecords::inChainOrder(Database& database, const std::function<bool(const KeptRecord&)>& visit) {
    database.read([&](QSqlDatabase& db) {
        QString seller;
        qint64 sequence = 0;
        for (qint64 read = kPage; read == kPage;) {
            // Keyset pages: each starts after the last record of the one before.
            SqlStatement page(db, QStringLiteral("SELECT seller_tax_id, sequence, kind, previous_fingerprint,"
                                                 " fingerprint, xml FROM billing_records"
                                                 " WHERE (seller_tax_id, sequence) > (?, ?)"
                                                 " ORDER BY seller_tax_id, sequence LIMIT ?"));
            read = 0;
            for (bool row = page.bind(seller).bind(sequence).bind(kPage).exec(); row; row = page.next()) {
                ++read;
                const KeptRecord record{page.text(0), page.integer(1), page.text(2),
                                        page.text(3), page.text(4),    page.text(5)};
                if (!visit(record)) {
                    return;
                }
                seller = record.sellerTaxId;
                sequence = record.sequence;
            }
        }
    });
}
