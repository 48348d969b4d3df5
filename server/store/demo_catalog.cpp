#include "store/demo_catalog.h"

#include "store/sale_codes.h"
#include "store/spain_catalog.h"
#include "store/tax_id.h"

#include <array>

namespace {

struct Stock {
    int code;
    const char* name;
    qint64 quantity;
    qint64 priceBuy;
    qint64 priceSell;
};

// Spare parts and consumables of the workshop.
const std::array<Stock, 22> kWarehouse = {{
    {1, "Cámara de aire 700x25-32C válvula Presta", 40, 350, 695},
    {2, "Cámara de aire 29x2.10 válvula Schrader", 35, 420, 850},
    {3, "Cubierta carretera 700x25C plegable", 18, 1890, 3495},
    {4, "Cubierta MTB 29x2.25 tubeless ready", 12, 2650, 4690},
    {5, "Cadena 11 velocidades 116 eslabones", 15, 1850, 3290},
    {6, "Cadena 9 velocidades 114 eslabones", 4, 1090, 1990},
    {7, "Cassette 11-32 de 11 velocidades", 6, 3980, 6990},
    {8, "Pastillas de freno de disco orgánicas (par)", 30, 520, 1195},
    {9, "Pastillas de freno de disco metálicas (par)", 3, 690, 1450},
    {10, "Zapatas de freno de carretera (par)", 22, 310, 695},
    {11, "Cable de freno inoxidable 1700 mm", 50, 95, 250},
    {12, "Cable de cambio inoxidable 2100 mm", 45, 85, 225},
    {13, "Funda de cable de freno 5 mm (metro)", 60, 120, 290},
    {14, "Disco de freno 160 mm 6 tornillos", 10, 1450, 2690},
    {15, "Líquido sellante tubeless 500 ml", 5, 980, 1890},
    {16, "Aceite mineral para frenos 100 ml", 14, 540, 1050},
    {17, "Lubricante de cadena seco 125 ml", 25, 390, 850},
    {18, "Desengrasante biodegradable 1 l", 9, 620, 1290},
    {19, "Grasa de montaje 100 g", 2, 450, 990},
    {20, "Juego de dirección 1 1/8\" de rodamientos", 8, 890, 1790},
    {21, "Eje de pedalier BSA 68 mm", 7, 1650, 2990},
    {22, "Radios inoxidables 292 mm (caja de 36)", 6, 1280, 2450},
}};

// Accessories on sale at the counter.
const std::array<Stock, 14> kShop = {{
    {101, "Casco urbano talla M", 6, 2450, 4490},
    {102, "Guantes de verano talla L", 10, 890, 1795},
    {103, "Luz delantera USB 400 lúmenes", 8, 1590, 2990},
    {104, "Luz trasera LED recargable", 12, 720, 1490},
    {105, "Candado en U con cable", 5, 1890, 3490},
    {106, "Bomba de pie con manómetro", 7, 1750, 3290},
    {107, "Bidón 750 ml", 30, 190, 450},
    {108, "Portabidón de aluminio", 20, 240, 590},
    {109, "Kit de parches", 40, 150, 395},
    {110, "Desmontables de neumático (juego de 3)", 35, 110, 295},
    {111, "Multiherramienta 16 funciones", 9, 1190, 2290},
    {112, "Timbre de latón", 3, 320, 790},
    {113, "Puños ergonómicos", 11, 780, 1590},
    {114, "Sillín de paseo con gel", 4, 1690, 3190},
}};

QString upc(int code) {
    return DemoCatalog::ean13(QStringLiteral("843560120%1").arg(code, 3, 10, QLatin1Char('0')));
}

template <std::size_t N> std::vector<NewItem> itemsOf(const std::array<Stock, N>& stock) {
    std::vector<NewItem> items;
    for (const auto& entry : stock) {
        items.push_back(
            {upc(entry.code), QString::fromUtf8(entry.name), entry.quantity, entry.priceBuy, entry.priceSell});
    }
    return items;
}

struct Person {
    const char* name;
    QString tin;
    const char* email;
    const char* phone;
    const char* paymentMethod;
    const char* street;
    const char* city;
    const char* postalCode;
};

ClientRecord clientOf(const Person& person, const QString& workshopId) {
    ClientRecord client;
    client.name = QString::fromUtf8(person.name);
    client.workshopId = workshopId;
    client.email = QString::fromUtf8(person.email);
    client.phone = QString::fromUtf8(person.phone);
    client.paymentMethod = QString::fromUtf8(person.paymentMethod);
    client.tin = person.tin;
    client.streetLine1 = QString::fromUtf8(person.street);
    client.city = QString::fromUtf8(person.city);
    client.postalCode = QString::fromUtf8(person.postalCode);
    // The province the client form would offer for that postal code.
    client.state = SpainCatalog::lookup(*client.postalCode)->province;
    client.countryCode = QStringLiteral("ES");
    return client;
}

QString paid() {
    return SaleCodes::paid();
}

QString pending() {
    return QStringLiteral("PENDING");
}

std::optional<QString> method(const char* code) {
    return QString::fromLatin1(code);
}

} // namespace

WorkshopRecord DemoCatalog::workshop(qint64 nowMs) {
    WorkshopRecord workshop;
    workshop.name = QStringLiteral("Taller Demo");
    workshop.currency = QStringLiteral("EUR");
    workshop.vatBasisPoints = 2100;
    workshop.lowStockThreshold = WorkshopStore::kDefaultLowStockThreshold;
    workshop.timeZone = QStringLiteral("Europe/Madrid");
    workshop.createdAtMs = nowMs;
    workshop.seller = {QStringLiteral("Taller Demo Bicicletas SL"),
                       cif('B', 8765432),
                       QStringLiteral("Calle del Pez 21"),
                       QStringLiteral("28004"),
                       QStringLiteral("Madrid"),
                       QStringLiteral("Madrid"),
                       QStringLiteral("+34 910 000 321"),
                       QStringLiteral("facturas@tallerdemo.example")};
    workshop.simplifiedInvoiceLimit = WorkshopStore::kSimplifiedInvoiceLimit;
    return workshop;
}

std::vector<DemoCatalog::Inventory> DemoCatalog::inventories() {
    return {{QStringLiteral("Almacén"), itemsOf(kWarehouse)}, {QStringLiteral("Tienda"), itemsOf(kShop)}};
}

std::vector<ClientRecord> DemoCatalog::clients(const QString& workshopId) {
    const std::array<Person, 6> people = {{
        {"María García López", nif(51234567), "maria.garcia@example.com", "+34 612 345 678", "CARD",
         "Calle Mayor 12, 3º B", "Madrid", "28013"},
        {"Javier Fernández Ruiz", nif(45871236), "javier.fernandez@example.com", "+34 654 210 987", "CASH",
         "Avenida del Puerto 45", "Valencia", "46023"},
        {"Lucía Martínez Sánchez", nif(28765432), "lucia.martinez@example.com", "+34 699 871 203", "BANK_TRANSFER",
         "Calle Feria 8", "Sevilla", "41003"},
        {"Ciclos Montaña Norte S.L.", cif('B', 4812345), "compras@ciclosmontananorte.example.com", "+34 944 123 456",
         "BANK_TRANSFER", "Calle Ercilla 20", "Bilbao", "48009"},
        {"Pablo Romero Navarro", nif(17654321), "pablo.romero@example.com", "+34 633 456 789", "CARD",
         "Paseo de la Independencia 7", "Zaragoza", "50004"},
        {"Carmen Jiménez Ortega", nif(38912345), "carmen.jimenez@example.com", "+34 622 908 114", "CASH",
         "Carrer de Ferran 15", "Barcelona", "08002"},
    }};
    std::vector<ClientRecord> clients;
    for (const auto& person : people) {
        clients.push_back(clientOf(person, workshopId));
    }
    return clients;
}

std::vector<DemoCatalog::Sale> DemoCatalog::sales() {
    return {
        {3, QTime(9, 40), 0, paid(), method("CARD"), std::nullopt, {{upc(1), 2, 0}, {upc(3), 2, 0}}},
        {3, QTime(12, 15), std::nullopt, paid(), method("CASH"), std::nullopt, {{upc(107), 1, 0}, {upc(108), 1, 0}}},
        {3, QTime(18, 5), 1, paid(), method("CARD"), std::nullopt, {{upc(8), 2, 0}, {upc(11), 2, 100}}},
        {2,
         QTime(10, 20),
         3,
         paid(),
         method("BANK_TRANSFER"),
         QStringLiteral("Pedido mensual de recambios"),
         {{upc(5), 3, 0}, {upc(7), 1, 500}, {upc(17), 3, 0}}},
        {2,
         QTime(13, 50),
         2,
         pending(),
         std::nullopt,
         QStringLiteral("Pendiente de recoger"),
         {{upc(101), 1, 0}, {upc(103), 1, 0}}},
        {2, QTime(17, 30), std::nullopt, paid(), method("CASH"), std::nullopt, {{upc(109), 2, 0}, {upc(110), 1, 0}}},
        {1,
         QTime(11, 0),
         4,
         paid(),
         method("CARD"),
         QStringLiteral("Paso a tubeless"),
         {{upc(4), 2, 0}, {upc(15), 1, 0}, {upc(2), 2, 0}}},
        {1, QTime(16, 45), 5, paid(), method("CASH_RECEIPT"), std::nullopt, {{upc(104), 1, 0}, {upc(112), 1, 0}}},
        {0, QTime(9, 30), std::nullopt, paid(), method("CARD"), std::nullopt, {{upc(106), 1, 0}}},
        {0,
         QTime(11, 15),
         1,
         pending(),
         std::nullopt,
         QStringLiteral("Presupuesto de revisión completa"),
         {{upc(6), 1, 0}, {upc(10), 2, 0}, {upc(12), 1, 0}}},
        {0, QTime(12, 30), 0, paid(), method("CASH"), std::nullopt, {{upc(102), 1, 0}, {upc(107), 2, 0}}},
    };
}

QString DemoCatalog::ean13(const QString& twelveDigits) {
    int sum = 0;
    for (qsizetype i = 0; i < twelveDigits.size(); ++i) {
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    return twelveDigits + QString::number((10 - sum % 10) % 10);
}

QString DemoCatalog::nif(qint64 number) {
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')) + TaxId::dniLetter(number);
}

QString DemoCatalog::cif(char letter, qint64 sevenDigits) {
    const auto digits = QStringLiteral("%1").arg(sevenDigits, 7, 10, QLatin1Char('0'));
    return QLatin1Char(letter) + digits + QString::number(TaxId::cifDigit(digits));
}
