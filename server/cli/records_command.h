#pragma once
// `tallyvane-server records verify|export`: what an inspection of the billing records asks for. `verify` checks every
// chain (ChainCheck) and fails naming the first break; `export` writes every record as an XML file of its own, named
// so that the files sort in chain order.

#include <QString>
#include <QStringList>

class RecordsCommand final {
public:
    static QString help();
    static int run(const QStringList& arguments);
};
