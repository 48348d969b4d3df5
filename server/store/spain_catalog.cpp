#include "store/spain_catalog.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

struct Province {
    const char* name;
    const char* community;
};

// Indexed by the province number of INE, which is also the first two digits of its postal codes.
const std::array<Province, 52> kProvinces = {{
    {"Araba/Álava", "País Vasco"},
    {"Albacete", "Castilla-La Mancha"},
    {"Alicante/Alacant", "Comunitat Valenciana"},
    {"Almería", "Andalucía"},
    {"Ávila", "Castilla y León"},
    {"Badajoz", "Extremadura"},
    {"Illes Balears", "Illes Balears"},
    {"Barcelona", "Cataluña"},
    {"Burgos", "Castilla y León"},
    {"Cáceres", "Extremadura"},
    {"Cádiz", "Andalucía"},
    {"Castellón/Castelló", "Comunitat Valenciana"},
    {"Ciudad Real", "Castilla-La Mancha"},
    {"Córdoba", "Andalucía"},
    {"A Coruña", "Galicia"},
    {"Cuenca", "Castilla-La Mancha"},
    {"Girona", "Cataluña"},
    {"Granada", "Andalucía"},
    {"Guadalajara", "Castilla-La Mancha"},
    {"Gipuzkoa", "País Vasco"},
    {"Huelva", "Andalucía"},
    {"Huesca", "Aragón"},
    {"Jaén", "Andalucía"},
    {"León", "Castilla y León"},
    {"Lleida", "Cataluña"},
    {"La Rioja", "La Rioja"},
    {"Lugo", "Galicia"},
    {"Madrid", "Comunidad de Madrid"},
    {"Málaga", "Andalucía"},
    {"Murcia", "Región de Murcia"},
    {"Navarra", "Comunidad Foral de Navarra"},
    {"Ourense", "Galicia"},
    {"Asturias", "Principado de Asturias"},
    {"Palencia", "Castilla y León"},
    {"Las Palmas", "Canarias"},
    {"Pontevedra", "Galicia"},
    {"Salamanca", "Castilla y León"},
    {"Santa Cruz de Tenerife", "Canarias"},
    {"Cantabria", "Cantabria"},
    {"Segovia", "Castilla y León"},
    {"Sevilla", "Andalucía"},
    {"Soria", "Castilla y León"},
    {"Tarragona", "Cataluña"},
    {"Teruel", "Aragón"},
    {"Toledo", "Castilla-La Mancha"},
    {"Valencia/València", "Comunitat Valenciana"},
    {"Valladolid", "Castilla y León"},
    {"Bizkaia", "País Vasco"},
    {"Zamora", "Castilla y León"},
    {"Zaragoza", "Aragón"},
    {"Ceuta", "Ceuta"},
    {"Melilla", "Melilla"},
}};

} // namespace

QStringList SpainCatalog::provinces() {
    QStringList names;
    for (const auto& province : kProvinces) {
        names.push_back(QString::fromUtf8(province.name));
    }
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    std::sort(names.begin(), names.end(), collator);
    return names;
}

std::optional<SpainCatalog::PostalArea> SpainCatalog::lookup(const QString& postalCode) {
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
    if (!fiveDigits.match(postalCode).hasMatch()) {
        return std::nullopt;
    }
    const int number = postalCode.left(2).toInt();
    if (number < 1 || number > static_cast<int>(kProvinces.size())) {
        return std::nullopt;
    }
    const auto& province = kProvinces[static_cast<std::size_t>(number - 1)];
    return PostalArea{QString::fromUtf8(province.name), QString::fromUtf8(province.community)};
}

std::vector<std::pair<QString, QString>> SpainCatalog::paymentMethods() {
    return {{QStringLiteral("CASH"), QStringLiteral("Cash")},
            {QStringLiteral("CARD"), QStringLiteral("Card")},
            {QStringLiteral("CASH_RECEIPT"), QStringLiteral("Cash receipt")},
            {QStringLiteral("BANK_TRANSFER"), QStringLiteral("Bank transfer")},
            {QStringLiteral("CHEQUE"), QStringLiteral("Cheque")}};
}
