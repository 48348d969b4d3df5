/*
 * Implements seed-demo: the user is created, or given a new password, and then a single database
 * write seeds the demo data through seed. seed leaves an owner of workshops alone apart from
 * completing the demo workshop's seller. Otherwise it creates the demo workshop, its inventories
 * and items, its clients and its sales, each stamped from the sale times saleInstants computes.
 * Paid sales are invoiced at once through InvoiceBook.
 */
#include "cli/seed_demo_command.h"

#include "cli/account_storage.h"
#include "cli/argument_list.h"
#include "cli/create_user_command.h"
#include "cli/usage_error.h"
#include "invoice/invoice_book.h"
#include "store/client_store.h"
#include "store/database.h"
#include "store/demo_catalog.h"
#include "store/inventory_store.h"
#include "store/item_store.h"
#include "store/local_day.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/stock_ledger.h"
#include "store/user_store.h"
#include "store/workshop_store.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kHourMs = 60 * kMinuteMs;

// The demo's times of day for today that are still to come are moved to just before now, keeping their order, so
// that no sale lies in the future.
std::vector<qint64> saleInstants(const std::vector<DemoCatalog::Sale>& sales, const QTimeZone& zone, qint64 nowMs) {
    const auto today = LocalDay::dateAt(nowMs, zone);
    std::vector<qint64> instants;
    for (std::size_t i = 0; i < sales.size(); ++i) {
        const auto& sale = sales[i];
        const qint64 planned = QDateTime(today.addDays(-sale.daysAgo), sale.time, zone).toMSecsSinceEpoch();
        // later counts the sales from this one to the end: with three sales, today's first is
        // capped at now minus 3 minutes and the last at now minus 1, while a sale already past
        // keeps its planned time.
        const auto later = static_cast<qint64>(sales.size() - i);
        instants.push_back(sale.daysAgo == 0 ? std::min(planned, nowMs - later * kMinuteMs) : planned);
    }
    return instants;
}

} // namespace

QString SeedDemoCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server seed-demo --email EMAIL [--data DIR] [--db URL]\n"
        "\n"
        "Makes a demo account: creates the user, or sets a new password when it exists. A user without a workshop\n"
        "also gets the workshop \"Taller Demo\" with two inventories, clients and the sales of the last days.\n"
        "The password is read from standard input when it is not a terminal (one trailing newline is dropped);\n"
        "otherwise a password is generated and printed.\n"
        "\n"
        "  --email EMAIL       the user's e-mail, used to sign in\n"
        "  --data DIR          data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL            sqlite:PATH (default: tallyvane.db in the data folder) or postgres:CONNINFO\n");
}

int SeedDemoCommand::run(const QStringList& arguments) {
    const ArgumentList args(arguments, {QStringLiteral("email"), QStringLiteral("data"), QStringLiteral("db")}, {});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const QString email = CreateUserCommand::requiredEmail(args);
    bool generated = false;
    const auto password = CreateUserCommand::readPassword(generated);
    AccountStorage storage(args, PasswordHasher::Cost::interactive());
    // resetExisting is true, so running seed-demo again for the same e-mail sets a new password
    // instead of failing.
    const auto outcome = storage.accounts().createUser(email, password, true);
    // The user is looked up again inside the write, since createUser returns only an outcome and
    // not the user's id.
    const bool seeded = storage.database().write([&](QSqlDatabase& db) {
        const auto user = UserStore(db).findByEmail(email);
        if (!user) {
            throw std::runtime_error("the user " + email.toStdString() + " vanished while being seeded");
        }
        return seed(db, user->id, storage.clock().nowMs());
    });
    const auto shownEmail = email.trimmed().toStdString();
    std::cout << (outcome == UserAccounts::Outcome::Created ? "Created user " : "New password set for ") << shownEmail
              << "\n";
    if (generated) {
        std::cout << "Password: " << password << "\n";
    }
    std::cout << (seeded ? "Demo workshop created\n" : "The user already has a workshop; no demo data added\n");
    return 0;
}

bool SeedDemoCommand::seed(QSqlDatabase& db, const QString& userId, qint64 nowMs) {
    WorkshopStore workshops(db);
    // An owner of any workshop gets no demo data, which keeps repeated runs from seeding twice.
    if (const auto existing = workshops.listForOwner(userId); !existing.empty()) {
        giveDemoSeller(db, existing, nowMs);
        return false;
    }
    // The workshop built from nowMs is used only for its time zone; the stored one is built from
    // openedAt.
    const auto instants = saleInstants(DemoCatalog::sales(), DemoCatalog::workshop(nowMs).zone(), nowMs);
    // The shop opens its books an hour before its first sale, as it would have through the API.
    const qint64 openedAt = instants.front() - kHourMs;
    const auto workshop = workshops.create(userId, DemoCatalog::workshop(openedAt));
    // One ledger stamped with openedAt is shared by the item creation of every inventory.
    StockLedger ledger(db, userId, openedAt);
    for (const auto& inventory : DemoCatalog::inventories()) {
        const auto stored = InventoryStore(db).create(workshop, inventory.name, openedAt);
        ItemStore(db).create(stored, inventory.items, ledger, openedAt);
    }
    std::vector<QString> clientIds;
    // Client ids are kept in catalog order, because demo sales name their client by index into
    // this list.
    for (const auto& client : ClientStore(db).create(DemoCatalog::clients(workshop.id), openedAt)) {
        clientIds.push_back(client.id);
    }
    recordSales(db, workshop, clientIds, userId, instants);
    return true;
}

// So that a demo account seeded before invoices needed a seller can invoice again.
void SeedDemoCommand::giveDemoSeller(QSqlDatabase& db, const std::vector<WorkshopRecord>& workshops, qint64 nowMs) {
    const auto demo = DemoCatalog::workshop(nowMs);
    for (const auto& workshop : workshops) {
        // Only a workshop with the demo's name and an incomplete seller is touched, so a seller
        // set by the user is kept.
        if (workshop.name == demo.name && !workshop.seller.isComplete()) {
            WorkshopStore(db).setSeller(workshop.id, demo.seller);
        }
    }
}

// As the API records a sale: a paid one gets its final invoice at once, which takes its stock.
void SeedDemoCommand::recordSales(QSqlDatabase& db, const WorkshopRecord& workshop,
                                  const std::vector<QString>& clientIds, const QString& userId,
                                  const std::vector<qint64>& instants) {
    const auto sales = DemoCatalog::sales();
    ItemStore items(db);
    for (std::size_t i = 0; i < sales.size(); ++i) {
        const auto& demo = sales[i];
        NewSale sale;
        sale.workshopId = workshop.id;
        if (demo.client) {
            sale.clientId = clientIds.at(*demo.client);
        }
        sale.status = demo.status;
        sale.paymentMethod = demo.paymentMethod;
        sale.notes = demo.notes;
        for (const auto& line : demo.lines) {
            // Items are found by UPC within this workshop; a miss means the catalog's sales and
            // inventories disagree.
            const auto item = items.findInWorkshop(workshop.id, line.upc);
            if (!item) {
                throw std::logic_error("the demo sells an item it does not stock: " + line.upc.toStdString());
            }
            sale.lines.push_back({item->id, item->priceSell, line.discount, line.quantity});
        }
        const auto stored = SaleStore(db).create(workshop, sale, userId, instants[i]);
        if (stored.status == SaleCodes::paid()) {
            // Each paid sale gets its own ledger at the sale's time, so the stock its invoice
            // takes is stamped when the sale happened.
            StockLedger ledger(db, userId, instants[i]);
            InvoiceBook(db, instants[i]).issuePaid(stored, workshop, ledger);
        }
    }
}
