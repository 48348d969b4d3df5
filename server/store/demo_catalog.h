#pragma once
// The fixed content of the demo workshop: a bicycle repair shop with its stock in two inventories, a few regular
// clients and the sales of its last days. Item codes are valid EAN-13 and the clients' tax ids valid NIF/CIF.

#include "store/client_store.h"
#include "store/item_store.h"
#include "store/workshop_store.h"

#include <QString>
#include <QTime>
#include <optional>
#include <vector>

class DemoCatalog final {
public:
    struct Inventory {
        QString name;
        std::vector<NewItem> items;
    };

    struct SaleLine {
        QString upc;
        qint64 quantity = 0;
        qint64 discount = 0;
    };

    struct Sale {
        qint64 daysAgo = 0;
        QTime time;
        // Index into clients(), none for a walk-in customer.
        std::optional<std::size_t> client;
        QString status;
        std::optional<QString> paymentMethod;
        std::optional<QString> notes;
        std::vector<SaleLine> lines;
    };

    static WorkshopRecord workshop(qint64 nowMs);
    static std::vector<Inventory> inventories();
    static std::vector<ClientRecord> clients(const QString& workshopId);
    // Oldest first; a day's sales in the order of their times.
    static std::vector<Sale> sales();

    // The twelve digits followed by their EAN-13 check digit.
    static QString ean13(const QString& twelveDigits);
    // A Spanish DNI number with its control letter.
    static QString nif(qint64 number);
    // A company tax id: its letter, seven digits and their control digit.
    static QString cif(char letter, qint64 sevenDigits);
};
