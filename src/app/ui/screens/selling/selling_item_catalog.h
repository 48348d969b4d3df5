#pragma once
// The card "Catálogo" / "Catalog" around the catalog table of item selection.

#include <QWidget>

class SellingItemCatalog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingItemCatalog)

public:
    SellingItemCatalog(const QString& title, QWidget* table, QWidget* parent = nullptr);
};
