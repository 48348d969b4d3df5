#include "store/schema_migrations.h"

#include "store/database.h"
#include "store/item_code_issues.h"
#include "store/search_words.h"
#include "store/sql_statement.h"
#include "store/store_error.h"

#include <QRegularExpression>

namespace {

// Plain SQL that SQLite and PostgreSQL both accept: TEXT ids, BIGINT times (milliseconds since 1970 UTC) and money
// (minor units), no engine-specific types.
const QStringList kAuthentication = {
    QStringLiteral("CREATE TABLE users ("
                   " id TEXT PRIMARY KEY,"
                   " email TEXT NOT NULL,"
                   " email_key TEXT NOT NULL UNIQUE,"
                   " password_hash TEXT NOT NULL,"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE TABLE sessions ("
                   " id TEXT PRIMARY KEY,"
                   " user_id TEXT NOT NULL REFERENCES users(id),"
                   " created_at BIGINT NOT NULL,"
                   " revoked_at BIGINT)"),
    QStringLiteral("CREATE INDEX sessions_by_user ON sessions(user_id)"),
    QStringLiteral("CREATE TABLE refresh_tokens ("
                   " token_hash TEXT PRIMARY KEY,"
                   " session_id TEXT NOT NULL REFERENCES sessions(id),"
                   " issued_at BIGINT NOT NULL,"
                   " expires_at BIGINT NOT NULL,"
                   " rotated_at BIGINT)"),
    QStringLiteral("CREATE INDEX refresh_tokens_by_session ON refresh_tokens(session_id)"),
    QStringLiteral("CREATE TABLE login_failures ("
                   " email_key TEXT NOT NULL,"
                   " failed_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX login_failures_by_key ON login_failures(email_key, failed_at)"),
};

// Workshops and everything in them. Money in minor units, VAT in basis points (21 % is 2100), quantities as
// integers that may never go below zero.
const QStringList kBusiness = {
    QStringLiteral("CREATE TABLE workshops ("
                   " id TEXT PRIMARY KEY,"
                   " owner_id TEXT NOT NULL REFERENCES users(id),"
                   " name TEXT NOT NULL,"
                   " currency TEXT NOT NULL,"
                   " vat_basis_points BIGINT NOT NULL,"
                   " low_stock_threshold BIGINT NOT NULL,"
                   " time_zone TEXT NOT NULL,"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX workshops_by_owner ON workshops(owner_id, created_at)"),
    QStringLiteral("CREATE TABLE inventories ("
                   " id TEXT PRIMARY KEY,"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " name TEXT NOT NULL,"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX inventories_by_workshop ON inventories(workshop_id, created_at)"),
    QStringLiteral("CREATE TABLE items ("
                   " id TEXT PRIMARY KEY,"
                   " inventory_id TEXT NOT NULL REFERENCES inventories(id),"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " upc TEXT NOT NULL,"
                   " name TEXT NOT NULL,"
                   " quantity BIGINT NOT NULL CHECK (quantity >= 0),"
                   " price_buy BIGINT NOT NULL,"
                   " price_sell BIGINT NOT NULL,"
                   " created_at BIGINT NOT NULL,"
                   " UNIQUE (inventory_id, upc))"),
    QStringLiteral("CREATE INDEX items_by_inventory ON items(inventory_id, created_at)"),
    QStringLiteral("CREATE INDEX items_by_workshop ON items(workshop_id, created_at)"),
    QStringLiteral("CREATE INDEX items_by_workshop_upc ON items(workshop_id, upc)"),
    QStringLiteral("CREATE TABLE stock_movements ("
                   " id TEXT PRIMARY KEY,"
                   " item_id TEXT NOT NULL REFERENCES items(id),"
                   " delta BIGINT NOT NULL,"
                   " reason TEXT NOT NULL,"
                   " sale_id TEXT,"
                   " user_id TEXT NOT NULL REFERENCES users(id),"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX stock_movements_by_item ON stock_movements(item_id, created_at)"),
    QStringLiteral("CREATE TABLE clients ("
                   " id TEXT PRIMARY KEY,"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " name TEXT NOT NULL,"
                   " sort_key TEXT NOT NULL,"
                   " email TEXT,"
                   " phone TEXT,"
                   " payment_method TEXT,"
                   " tin TEXT NOT NULL,"
                   " bin TEXT,"
                   " street_line1 TEXT,"
                   " street_line2 TEXT,"
                   " city TEXT,"
                   " state TEXT,"
                   " country_code TEXT,"
                   " postal_code TEXT,"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX clients_by_workshop ON clients(workshop_id, sort_key)"),
    QStringLiteral("CREATE TABLE sales ("
                   " id TEXT PRIMARY KEY,"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " client_id TEXT REFERENCES clients(id),"
                   " client_name TEXT,"
                   " status TEXT NOT NULL,"
                   " payment_method TEXT,"
                   " notes TEXT,"
                   " total_amount BIGINT NOT NULL,"
                   " currency TEXT NOT NULL,"
                   " vat_basis_points BIGINT NOT NULL,"
                   " created_by TEXT NOT NULL REFERENCES users(id),"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX sales_by_workshop ON sales(workshop_id, created_at, id)"),
    QStringLiteral("CREATE INDEX sales_by_workshop_status ON sales(workshop_id, status, created_at, id)"),
    // Sales per workshop, local day ("YYYY-MM-DD" in the workshop's zone) and status: the history's page count is a
    // sum over at most a few hundred of these rows instead of a count over every sale.
    QStringLiteral("CREATE TABLE sale_day_counts ("
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " day TEXT NOT NULL,"
                   " status TEXT NOT NULL,"
                   " sales BIGINT NOT NULL,"
                   " PRIMARY KEY (workshop_id, day, status))"),
    QStringLiteral("CREATE TABLE sale_lines ("
                   " sale_id TEXT NOT NULL REFERENCES sales(id),"
                   " position BIGINT NOT NULL,"
                   " item_id TEXT NOT NULL REFERENCES items(id),"
                   " item_name TEXT NOT NULL,"
                   " item_upc TEXT NOT NULL,"
                   " quantity BIGINT NOT NULL,"
                   " price BIGINT NOT NULL,"
                   " discount BIGINT NOT NULL,"
                   " subtotal BIGINT NOT NULL,"
                   " PRIMARY KEY (sale_id, position))"),
    QStringLiteral("CREATE TABLE invoices ("
                   " id TEXT PRIMARY KEY,"
                   " sale_id TEXT NOT NULL UNIQUE REFERENCES sales(id),"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " type TEXT NOT NULL,"
                   " status TEXT NOT NULL,"
                   " series_year BIGINT,"
                   " number BIGINT,"
                   " created_at BIGINT NOT NULL,"
                   " finalized_at BIGINT,"
                   " UNIQUE (workshop_id, series_year, number))"),
    QStringLiteral("CREATE TABLE invoice_series ("
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " series_year BIGINT NOT NULL,"
                   " last_number BIGINT NOT NULL,"
                   " PRIMARY KEY (workshop_id, series_year))"),
    QStringLiteral("CREATE TABLE idempotency_keys ("
                   " user_id TEXT NOT NULL REFERENCES users(id),"
                   " idempotency_key TEXT NOT NULL,"
                   " request_digest TEXT NOT NULL,"
                   " state TEXT NOT NULL,"
                   " status BIGINT,"
                   " response TEXT,"
                   " created_at BIGINT NOT NULL,"
                   " PRIMARY KEY (user_id, idempotency_key))"),
};

// Any number that no other lock of the database uses: "tallyv" in ASCII.
constexpr qint64 kMigrationLock = 0x74616c6c7976;

// Sign-in held back per e-mail and address; the refresh token each one was exchanged for and whether its grace was
// used; what the background purge looks rows up by.
const QStringList kHardening = {
    QStringLiteral("ALTER TABLE login_failures ADD COLUMN address TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("DROP INDEX login_failures_by_key"),
    QStringLiteral("CREATE INDEX login_failures_by_key ON login_failures(email_key, address, failed_at)"),
    QStringLiteral("CREATE INDEX login_failures_by_address ON login_failures(address, failed_at)"),
    QStringLiteral("CREATE INDEX login_failures_by_age ON login_failures(failed_at)"),
    QStringLiteral("ALTER TABLE refresh_tokens ADD COLUMN successor_hash TEXT"),
    QStringLiteral("ALTER TABLE refresh_tokens ADD COLUMN grace_used_at BIGINT"),
    QStringLiteral("CREATE INDEX refresh_tokens_by_expiry ON refresh_tokens(expires_at)"),
    QStringLiteral("CREATE INDEX idempotency_keys_by_age ON idempotency_keys(created_at)"),
};

// Sales paid while the till was offline are recorded even when they take stock below zero: the floor of a quantity
// moves from the table into the stock ledger (SQLite cannot drop a CHECK, so the table is built again, as its
// documentation describes: new table, copy, drop, rename, indexes). Such a sale is marked for review. Sales and
// stock changes sent under an Idempotency-Key keep it for ever, so that a repeat after the key's record of answers
// was purged finds what it recorded.
const QStringList kItemsBelowZeroSqlite = {
    QStringLiteral("CREATE TABLE items_rebuilt ("
                   " id TEXT PRIMARY KEY,"
                   " inventory_id TEXT NOT NULL REFERENCES inventories(id),"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " upc TEXT NOT NULL,"
                   " name TEXT NOT NULL,"
                   " quantity BIGINT NOT NULL,"
                   " price_buy BIGINT NOT NULL,"
                   " price_sell BIGINT NOT NULL,"
                   " created_at BIGINT NOT NULL,"
                   " UNIQUE (inventory_id, upc))"),
    QStringLiteral("INSERT INTO items_rebuilt (id, inventory_id, workshop_id, upc, name, quantity, price_buy,"
                   " price_sell, created_at) SELECT id, inventory_id, workshop_id, upc, name, quantity, price_buy,"
                   " price_sell, created_at FROM items"),
    QStringLiteral("DROP TABLE items"),
    QStringLiteral("ALTER TABLE items_rebuilt RENAME TO items"),
    QStringLiteral("CREATE INDEX items_by_inventory ON items(inventory_id, created_at)"),
    QStringLiteral("CREATE INDEX items_by_workshop ON items(workshop_id, created_at)"),
    QStringLiteral("CREATE INDEX items_by_workshop_upc ON items(workshop_id, upc)"),
};
const QStringList kItemsBelowZeroPostgres = {
    QStringLiteral("ALTER TABLE items DROP CONSTRAINT items_quantity_check"),
};
const QStringList kKeptOperations = {
    QStringLiteral("ALTER TABLE sales ADD COLUMN needs_review BIGINT NOT NULL DEFAULT 0"),
    QStringLiteral("ALTER TABLE sales ADD COLUMN operation_key TEXT"),
    QStringLiteral("ALTER TABLE sales ADD COLUMN operation_digest TEXT"),
    // Sales without a key (NULL) are not compared with each other by a unique index, on either engine.
    QStringLiteral("CREATE UNIQUE INDEX sales_by_operation ON sales(created_by, operation_key)"),
    QStringLiteral("CREATE TABLE applied_operations ("
                   " user_id TEXT NOT NULL REFERENCES users(id),"
                   " operation_key TEXT NOT NULL,"
                   " request_digest TEXT NOT NULL,"
                   " target_id TEXT NOT NULL,"
                   " item_ids TEXT NOT NULL,"
                   " created_at BIGINT NOT NULL,"
                   " PRIMARY KEY (user_id, operation_key))"),
};

// The digest of the key that signs access tokens, so that a server started with a new key ends the sessions signed
// in under the old one.
const QStringList kSigningKey = {
    QStringLiteral("CREATE TABLE signing_key ("
                   " id INTEGER PRIMARY KEY CHECK (id = 1),"
                   " digest TEXT NOT NULL,"
                   " noted_at BIGINT NOT NULL)"),
};

// The seller on every invoice: a workshop's legal identity (none for the workshops made before it was asked for) and
// the largest total of its simplified invoices (RD 1619/2012 art. 4: 400 €, or 3,000 € for retail).
const QStringList kSeller = {
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_legal_name TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_tax_id TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_street TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_postal_code TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_town TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_province TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_phone TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN seller_email TEXT"),
    QStringLiteral("ALTER TABLE workshops ADD COLUMN simplified_invoice_limit BIGINT NOT NULL DEFAULT 40000"),
};

// Full and simplified invoices. Each time an invoice is made final it is issued: an issue holds its kind, its number
// in the seller's series of that kind and year, its day, and the seller and buyer as printed, so that what an issued
// invoice says never changes. Turned back, the issue is cancelled and stays; made final again, the invoice gets a new
// issue. The series belong to the seller's tax id, which workshops may share. Legacy invoices keep their number in
// the workshop's old series. Sale lines keep the catalogue price beside the price sold at.
const QStringList kInvoiceIssues = {
    QStringLiteral("ALTER TABLE sale_lines ADD COLUMN catalog_price BIGINT"),
    QStringLiteral("CREATE TABLE invoice_issues ("
                   " id TEXT PRIMARY KEY,"
                   " invoice_id TEXT NOT NULL REFERENCES invoices(id),"
                   " kind TEXT NOT NULL,"
                   " seller_tax_id TEXT NOT NULL,"
                   " series TEXT NOT NULL,"
                   " series_year BIGINT NOT NULL,"
                   " number BIGINT NOT NULL,"
                   " issue_date TEXT NOT NULL,"
                   " total_amount BIGINT NOT NULL,"
                   " vat_amount BIGINT NOT NULL,"
                   " seller_legal_name TEXT NOT NULL,"
                   " seller_street TEXT NOT NULL,"
                   " seller_postal_code TEXT NOT NULL,"
                   " seller_town TEXT NOT NULL,"
                   " seller_province TEXT NOT NULL,"
                   " seller_phone TEXT,"
                   " seller_email TEXT,"
                   " buyer_name TEXT,"
                   " buyer_tax_id TEXT,"
                   " buyer_country TEXT,"
                   " buyer_address TEXT,"
                   " issued_at BIGINT NOT NULL,"
                   " cancelled_at BIGINT,"
                   " UNIQUE (seller_tax_id, series, series_year, number))"),
    QStringLiteral("ALTER TABLE invoices ADD COLUMN issue_id TEXT REFERENCES invoice_issues(id)"),
    QStringLiteral("CREATE TABLE invoice_number_series ("
                   " seller_tax_id TEXT NOT NULL,"
                   " series TEXT NOT NULL,"
                   " series_year BIGINT NOT NULL,"
                   " last_number BIGINT NOT NULL,"
                   " PRIMARY KEY (seller_tax_id, series, series_year))"),
};

// Billing records (RD 1007/2023, Orden HAC/1177/2024): one per issue and per cancellation, each kept as the XML the
// tax agency's schema describes, chained per seller tax id by its fingerprint. `sequence` numbers a seller's chain
// from 1; a chain's row in billing_chains is locked to append, and the unique pair (seller, sequence) makes a fork
// impossible even so. The installation number names this server's database in every record.
const QStringList kBillingRecords = {
    QStringLiteral("CREATE TABLE billing_records ("
                   " id TEXT PRIMARY KEY,"
                   " seller_tax_id TEXT NOT NULL,"
                   " sequence BIGINT NOT NULL,"
                   " kind TEXT NOT NULL,"
                   " issue_id TEXT NOT NULL REFERENCES invoice_issues(id),"
                   " previous_fingerprint TEXT NOT NULL,"
                   " fingerprint TEXT NOT NULL,"
                   " xml TEXT NOT NULL,"
                   " created_at BIGINT NOT NULL,"
                   " UNIQUE (seller_tax_id, sequence))"),
    QStringLiteral("CREATE TABLE billing_chains ("
                   " seller_tax_id TEXT PRIMARY KEY,"
                   " last_sequence BIGINT NOT NULL)"),
    QStringLiteral("CREATE TABLE installation ("
                   " id BIGINT PRIMARY KEY CHECK (id = 1),"
                   " number TEXT NOT NULL)"),
};

// Records are append-only: the database itself refuses to change or delete one, and refuses a record that does not
// follow the last one of its chain (the previous fingerprint it names must be that record's). The installation
// number is drawn once, here.
const QStringList kRecordsAppendOnlySqlite = {
    QStringLiteral("CREATE TRIGGER billing_records_no_update BEFORE UPDATE ON billing_records"
                   " BEGIN SELECT RAISE(ABORT, 'billing records are append-only'); END"),
    QStringLiteral("CREATE TRIGGER billing_records_no_delete BEFORE DELETE ON billing_records"
                   " BEGIN SELECT RAISE(ABORT, 'billing records are append-only'); END"),
    QStringLiteral("CREATE TRIGGER billing_records_follow_chain BEFORE INSERT ON billing_records"
                   " WHEN NOT ((NEW.sequence = 1 AND NEW.previous_fingerprint = '') OR EXISTS (SELECT 1 FROM"
                   " billing_records r WHERE r.seller_tax_id = NEW.seller_tax_id AND r.sequence = NEW.sequence - 1"
                   " AND r.fingerprint = NEW.previous_fingerprint))"
                   " BEGIN SELECT RAISE(ABORT, 'a billing record must follow the last record of its chain'); END"),
    QStringLiteral("INSERT INTO installation (id, number) VALUES (1, lower(hex(randomblob(16))))"),
};
const QStringList kRecordsAppendOnlyPostgres = {
    QStringLiteral("CREATE FUNCTION billing_records_refuse_change() RETURNS trigger LANGUAGE plpgsql AS $$"
                   " BEGIN RAISE EXCEPTION 'billing records are append-only'; END $$"),
    QStringLiteral("CREATE TRIGGER billing_records_append_only BEFORE UPDATE OR DELETE ON billing_records"
                   " FOR EACH ROW EXECUTE FUNCTION billing_records_refuse_change()"),
    QStringLiteral("CREATE TRIGGER billing_records_no_truncate BEFORE TRUNCATE ON billing_records"
                   " FOR EACH STATEMENT EXECUTE FUNCTION billing_records_refuse_change()"),
    QStringLiteral("CREATE FUNCTION billing_records_follow_chain() RETURNS trigger LANGUAGE plpgsql AS $$"
                   " BEGIN"
                   " IF (NEW.sequence = 1 AND NEW.previous_fingerprint = '') OR EXISTS (SELECT 1 FROM"
                   " billing_records r WHERE r.seller_tax_id = NEW.seller_tax_id AND r.sequence = NEW.sequence - 1"
                   " AND r.fingerprint = NEW.previous_fingerprint) THEN RETURN NEW; END IF;"
                   " RAISE EXCEPTION 'a billing record must follow the last record of its chain';"
                   " END $$"),
    QStringLiteral("CREATE TRIGGER billing_records_follow_chain BEFORE INSERT ON billing_records"
                   " FOR EACH ROW EXECUTE FUNCTION billing_records_follow_chain()"),
    QStringLiteral("INSERT INTO installation (id, number) VALUES (1, replace(gen_random_uuid()::text, '-', ''))"),
};

// Item codes read by GS1's rules: each item gets its code's key (Gs1Code), unique per inventory, which codes are
// looked up by; items the rules found wanting are listed in item_code_issues (ItemCodeIssues), never merged. The
// words the search boxes find items, clients and sales by (SearchWords).
const QStringList kCodesAndWords = {
    QStringLiteral("ALTER TABLE items ADD COLUMN code_key TEXT"),
    QStringLiteral("CREATE TABLE item_code_issues ("
                   " item_id TEXT PRIMARY KEY REFERENCES items(id),"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " problem TEXT NOT NULL,"
                   " same_code_as TEXT REFERENCES items(id),"
                   " found_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE TABLE search_words ("
                   " list TEXT NOT NULL,"
                   " scope_id TEXT NOT NULL,"
                   " word TEXT NOT NULL,"
                   " ordinal TEXT NOT NULL,"
                   " row_id TEXT NOT NULL)"),
};

void keyCodesAndIndexWords(QSqlDatabase& db, qint64 nowMs) {
    ItemCodeIssues::keyStoredCodes(db, nowMs);
    SearchWords::indexStored(db);
}

// Indexes built once the rows are in. A word's prefix is a range of the index in byte order: PostgreSQL compares
// words as bytes (collation "C") instead of by the database's locale, as SQLite does.
const QStringList kCodeAndWordIndexesPostgres = {
    QStringLiteral("ALTER TABLE search_words ALTER COLUMN word TYPE TEXT COLLATE \"C\""),
};
const QStringList kCodeAndWordIndexes = {
    QStringLiteral("CREATE UNIQUE INDEX items_by_inventory_code ON items(inventory_id, code_key)"),
    QStringLiteral("DROP INDEX items_by_workshop_upc"),
    QStringLiteral("CREATE INDEX items_by_workshop_code ON items(workshop_id, code_key)"),
    QStringLiteral("CREATE INDEX item_code_issues_by_workshop ON item_code_issues(workshop_id, found_at)"),
    QStringLiteral("CREATE INDEX search_words_by_word ON search_words(list, scope_id, word, ordinal, row_id)"),
};

// Returns: a return takes back quantities of a sale whose invoice is final and issues a rectifying invoice by
// difference (R1 for a full invoice, R5 for a simplified one) in a series of its own, which names the invoice it
// rectifies. Each sale line counts what was returned of it; the condition that it never passes the quantity sold sits
// in the update that counts it. A return sent under an Idempotency-Key keeps it for ever, as a sale does.
const QStringList kReturns = {
    QStringLiteral("ALTER TABLE invoice_issues ADD COLUMN rectified_issue_id TEXT REFERENCES invoice_issues(id)"),
    QStringLiteral("ALTER TABLE sale_lines ADD COLUMN returned_quantity BIGINT NOT NULL DEFAULT 0"),
    QStringLiteral("CREATE TABLE sale_returns ("
                   " id TEXT PRIMARY KEY,"
                   " sale_id TEXT NOT NULL REFERENCES sales(id),"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " issue_id TEXT NOT NULL REFERENCES invoice_issues(id),"
                   " payment_method TEXT NOT NULL,"
                   " total_amount BIGINT NOT NULL,"
                   " vat_amount BIGINT NOT NULL,"
                   " created_by TEXT NOT NULL REFERENCES users(id),"
                   " created_at BIGINT NOT NULL,"
                   " operation_key TEXT,"
                   " operation_digest TEXT)"),
    QStringLiteral("CREATE INDEX sale_returns_by_sale ON sale_returns(sale_id, created_at)"),
    QStringLiteral("CREATE INDEX sale_returns_by_workshop ON sale_returns(workshop_id, created_at)"),
    QStringLiteral("CREATE UNIQUE INDEX sale_returns_by_operation ON sale_returns(created_by, operation_key)"),
    QStringLiteral("CREATE TABLE sale_return_lines ("
                   " return_id TEXT NOT NULL REFERENCES sale_returns(id),"
                   " position BIGINT NOT NULL,"
                   " sale_line BIGINT NOT NULL,"
                   " item_id TEXT NOT NULL REFERENCES items(id),"
                   " item_name TEXT NOT NULL,"
                   " item_upc TEXT NOT NULL,"
                   " quantity BIGINT NOT NULL,"
                   " price BIGINT NOT NULL,"
                   " amount BIGINT NOT NULL,"
                   " PRIMARY KEY (return_id, position))"),
};

// Cash at the counter and the day's closing. A cash sale keeps what was handed over and the change given. Money put
// into or taken out of the drawer, and the drawer opened by hand, are recorded with who and when. A closing keeps the
// day's figures as they were computed when it was made, the opening float and the cash counted; closings and the
// movements they counted are append-only, as billing records are. The overview and the closing read sales by
// workshop and time from covering indexes, and the day's invoices by the time they were issued.
const QStringList kDayClose = {
    QStringLiteral("ALTER TABLE sales ADD COLUMN cash_tendered BIGINT"),
    QStringLiteral("ALTER TABLE sales ADD COLUMN cash_change BIGINT"),
    QStringLiteral("CREATE TABLE cash_movements ("
                   " id TEXT PRIMARY KEY,"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " kind TEXT NOT NULL,"
                   " amount BIGINT NOT NULL CHECK (amount >= 0),"
                   " reason TEXT,"
                   " created_by TEXT NOT NULL REFERENCES users(id),"
                   " created_at BIGINT NOT NULL)"),
    QStringLiteral("CREATE INDEX cash_movements_by_workshop ON cash_movements(workshop_id, created_at)"),
    QStringLiteral("CREATE TABLE closings ("
                   " id TEXT PRIMARY KEY,"
                   " workshop_id TEXT NOT NULL REFERENCES workshops(id),"
                   " day TEXT NOT NULL,"
                   " currency TEXT NOT NULL,"
                   " opening_float BIGINT NOT NULL,"
                   " expected_cash BIGINT NOT NULL,"
                   " counted_cash BIGINT NOT NULL,"
                   " counted_notes_and_coins TEXT,"
                   " figures TEXT NOT NULL,"
                   " closed_by TEXT NOT NULL REFERENCES users(id),"
                   " closed_at BIGINT NOT NULL,"
                   " UNIQUE (workshop_id, day))"),
    QStringLiteral("CREATE INDEX sales_by_workshop_takings"
                   " ON sales(workshop_id, created_at, status, payment_method, total_amount, vat_basis_points)"),
    QStringLiteral(
        "CREATE INDEX sale_lines_by_sale_item ON sale_lines(sale_id, item_id, quantity, subtotal, item_name)"),
    QStringLiteral("CREATE INDEX invoice_issues_by_time ON invoice_issues(issued_at)"),
};
const QStringList kDayCloseAppendOnlySqlite = {
    QStringLiteral("CREATE TRIGGER closings_no_update BEFORE UPDATE ON closings"
                   " BEGIN SELECT RAISE(ABORT, 'closings can not change'); END"),
    QStringLiteral("CREATE TRIGGER closings_no_delete BEFORE DELETE ON closings"
                   " BEGIN SELECT RAISE(ABORT, 'closings can not change'); END"),
    QStringLiteral("CREATE TRIGGER cash_movements_no_update BEFORE UPDATE ON cash_movements"
                   " BEGIN SELECT RAISE(ABORT, 'cash movements can not change'); END"),
    QStringLiteral("CREATE TRIGGER cash_movements_no_delete BEFORE DELETE ON cash_movements"
                   " BEGIN SELECT RAISE(ABORT, 'cash movements can not change'); END"),
};
const QStringList kDayCloseAppendOnlyPostgres = {
    QStringLiteral("CREATE FUNCTION day_close_refuse_change() RETURNS trigger LANGUAGE plpgsql AS $$"
                   " BEGIN RAISE EXCEPTION '% can not change', TG_TABLE_NAME; END $$"),
    QStringLiteral("CREATE TRIGGER closings_append_only BEFORE UPDATE OR DELETE ON closings"
                   " FOR EACH ROW EXECUTE FUNCTION day_close_refuse_change()"),
    QStringLiteral("CREATE TRIGGER closings_no_truncate BEFORE TRUNCATE ON closings"
                   " FOR EACH STATEMENT EXECUTE FUNCTION day_close_refuse_change()"),
    QStringLiteral("CREATE TRIGGER cash_movements_append_only BEFORE UPDATE OR DELETE ON cash_movements"
                   " FOR EACH ROW EXECUTE FUNCTION day_close_refuse_change()"),
    QStringLiteral("CREATE TRIGGER cash_movements_no_truncate BEFORE TRUNCATE ON cash_movements"
                   " FOR EACH STATEMENT EXECUTE FUNCTION day_close_refuse_change()"),
};

// The triggers name the tables the step creates, so they come after them.
void refuseChangesToClosings(QSqlDatabase& db, qint64) {
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    for (const auto& statement : sqlite ? kDayCloseAppendOnlySqlite : kDayCloseAppendOnlyPostgres) {
        SqlStatement(db, statement).exec();
    }
}

// Sending the billing records to the tax agency: each batch posted (its seller, the chain's range it carried, when
// it went, and the agency's answer or why none came), and each record's answer once one came. A record without an
// answer is waiting to be sent; the records themselves never change.
const QStringList kAeatSubmissions = {
    // `attempt` numbers a seller's batches from 1; `failures` counts the attempts in a row that got no answer, up to
    // and including this one, which sets how long the next one waits.
    QStringLiteral("CREATE TABLE aeat_batches ("
                   " id TEXT PRIMARY KEY,"
                   " seller_tax_id TEXT NOT NULL,"
                   " attempt BIGINT NOT NULL,"
                   " first_sequence BIGINT NOT NULL,"
                   " last_sequence BIGINT NOT NULL,"
                   " records BIGINT NOT NULL,"
                   " sent_at BIGINT NOT NULL,"
                   " outcome TEXT NOT NULL,"
                   " failures BIGINT NOT NULL,"
                   " wait_seconds BIGINT,"
                   " error TEXT,"
                   " answered_at BIGINT,"
                   " UNIQUE (seller_tax_id, attempt))"),
    QStringLiteral("CREATE TABLE aeat_submissions ("
                   " record_id TEXT PRIMARY KEY REFERENCES billing_records(id),"
                   " seller_tax_id TEXT NOT NULL,"
                   " sequence BIGINT NOT NULL,"
                   " batch_id TEXT NOT NULL REFERENCES aeat_batches(id),"
                   " state TEXT NOT NULL,"
                   " error_code TEXT,"
                   " error_text TEXT,"
                   " answered_at BIGINT NOT NULL,"
                   " UNIQUE (seller_tax_id, sequence))"),
};

} // namespace

const std::vector<SchemaMigrations::Step>& SchemaMigrations::steps() {
    static const std::vector<Step> all = {
        {1, kAuthentication},
        {2, kBusiness},
        {3, kHardening},
        {4, kKeptOperations, kItemsBelowZeroSqlite, kItemsBelowZeroPostgres, true},
        {5, kSigningKey},
        {6, kSeller},
        {7, kInvoiceIssues},
        {8, kBillingRecords},
        {9, {}, kRecordsAppendOnlySqlite, kRecordsAppendOnlyPostgres},
        {10, kCodesAndWords, {}, {}, false, keyCodesAndIndexWords},
        {11, kCodeAndWordIndexes, {}, kCodeAndWordIndexesPostgres},
        {12, kReturns},
        {13, kDayClose, {}, {}, false, refuseChangesToClosings},
        {14, kAeatSubmissions},
    };
    return all;
}

void SchemaMigrations::apply(Database& database, qint64 nowMs) {
    // SQLite lets one writer in at a time anyway; on PostgreSQL, processes that start together would create the same
    // tables side by side, so each migration transaction first takes a lock that they share.
    const auto takeTurns = [&database](QSqlDatabase& db) {
        if (!database.isSqlite()) {
            SqlStatement(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kMigrationLock)).exec();
        }
    };
    database.write([&](QSqlDatabase& db) {
        takeTurns(db);
        SqlStatement(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                                        " version INTEGER PRIMARY KEY,"
                                        " applied_at BIGINT NOT NULL)"))
            .exec();
    });
    for (const auto& step : steps()) {
        const auto migrate = [&](QSqlDatabase& db) {
            takeTurns(db);
            const bool applied = SqlStatement(db, QStringLiteral("SELECT 1 FROM schema_migrations WHERE version = ?"))
                                     .bind(qint64{step.version})
                                     .exec();
            if (applied) {
                return;
            }
            for (const auto& statement : database.isSqlite() ? step.sqliteOnly : step.postgresOnly) {
                SqlStatement(db, statement).exec();
            }
            for (const auto& statement : step.statements) {
                SqlStatement(db, statement).exec();
            }
            if (step.fill != nullptr) {
                step.fill(db, nowMs);
            }
            if (step.rebuildsTables && database.isSqlite() &&
                SqlStatement(db, QStringLiteral("PRAGMA foreign_key_check")).exec()) {
                throw StoreError("migration " + std::to_string(step.version) + " would leave a broken reference");
            }
            SqlStatement(db, QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"))
                .bind(qint64{step.version})
                .bind(nowMs)
                .exec();
        };
        if (step.rebuildsTables) {
            database.writeWithoutForeignKeys(migrate);
        } else {
            database.write(migrate);
        }
    }
}

int SchemaMigrations::currentVersion(Database& database) {
    return database.read([](QSqlDatabase& db) {
        SqlStatement query(db, QStringLiteral("SELECT MAX(version) FROM schema_migrations"));
        return query.exec() ? static_cast<int>(query.integer(0)) : 0;
    });
}

QStringList SchemaMigrations::tablesUpTo(int version) {
    // The statements both engines run name every table that stays; a table an engine builds in place of another
    // takes the old one's name.
    static const QRegularExpression created(QStringLiteral("^CREATE TABLE (\\w+)"));
    QStringList tables;
    for (const auto& step : steps()) {
        if (step.version > version) {
            break;
        }
        for (const auto& statement : step.statements) {
            if (const auto match = created.match(statement); match.hasMatch()) {
                tables << match.captured(1);
            }
        }
    }
    return tables;
}
