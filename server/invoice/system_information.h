#pragma once
// The SistemaInformatico block every billing record carries: who makes this system, its name, id and version, the
// number of this installation (drawn once per database, so every process serving it and every restored copy says
// the same), and whether it keeps the invoices of more than one taxpayer.

#include <QSqlDatabase>
#include <QString>

struct SystemInformation {
    QString producerName;
    QString producerTaxId;
    QString systemName;
    QString systemId;
    QString version;
    QString installationNumber;
    bool severalTaxpayers = false;

    // As it stands for a record of the seller with this tax id.
    static SystemInformation forSeller(const QSqlDatabase& db, const QString& sellerTaxId);
};
