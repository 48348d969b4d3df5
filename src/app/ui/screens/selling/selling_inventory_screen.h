#pragma once
// Item selection: the catalog of every inventory of the selected workshop (a page at a time, a search over the
// page, a chip per inventory), the selected lines with their steppers, and the running total. A barcode read
// anywhere on the screen, or a GTIN typed into the search box and ended with Enter, adds its item (or one more of
// it); reads are looked up one at a time in the order read, and a number whose GS1 check digit is wrong is refused
// without a lookup.
// "Continuar con la venta" / "Proceed to Sale" hands the lines to payment once every read is in the cart, and
// "Vaciar" empties it once the reads made before it are; a read whose lookup failed stays to be looked up again with
// the next read or action. The lines live as long as this screen.

#include "models/dto/inventory_item.h"
#include "services/api/item_lookup.h"
#include "ui/screens/generic/paginated_fetch_screen.h"
#include "ui/screens/selling/sale_selection.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <optional>

class AppButton;
class CheckoutScanCatcher;
class QStackedWidget;
class SaleBreakdown;
class SellingClientContext;
class SellingConfirmSelection;
class SellingInventoryMobileTabSwitcher;
class SellingItemCatalog;

enum class MobileSellingTab { catalog, cart };

class SellingInventoryScreen final : public PaginatedFetchScreen<InventoryItem> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingInventoryScreen)

public:
    explicit SellingInventoryScreen(std::shared_ptr<const SellingFlowArgs> args, QWidget* parent = nullptr);

    const SellingFlowArgs& flowArgs() const { return *m_flowArgs; }
    const QList<QPair<QString, QString>>& inventoryNames() const { return m_inventoryNames; }
    const SaleSelection& selection() const { return m_selection; }
    MobileSellingTab mobileTab() const { return m_mobileTab; }
    bool isWideLayout() const { return m_wide; }

    void onItemSelected(const InventoryItem& item);
    void updateItemQuantity(const SelectedInventoryItem& line, std::int64_t quantity);
    void removeItemFromSelection(const SelectedInventoryItem& line);
    void clearAllSelectedItems();
    void onBarcodeScanned(const QString& code);
    void onSale();
    void setMobileTab(MobileSellingTab tab);

    CheckoutScanCatcher* scanCatcher() const { return m_scanCatcher; }

signals:
    // After every change of the lines, once the cart shows it.
    void selectionShown();

protected:
    QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> fetchPage(std::int64_t page, QString search) override;
    bool searchPredicate(const InventoryItem& item, const QString& foldedQuery) const override;
    // The chips' inventory names, before the first page of every load.
    QCoro::Task<> beforeFirstPage() override;
    SearchableTable<InventoryItem>* buildTable() override;
    // The client banner, the catalog around the table, the selection and the confirm bar.
    QWidget* buildPageContent(SearchableTable<InventoryItem>* table) override;
    void refreshScreenContent() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> readScans();
    QCoro::Task<ItemLookup> lookUp(QString code);
    void applyScan(const QString& code, const ItemLookup& lookup);
    // The first waiting read is in the cart (or known to be unknown): a "Vaciar" that waited for it may run.
    void readApplied();
    void readFailed(const QString& code);
    void clearNow();
    void proceedNow();
    // The clear and proceed buttons, which also follow the reads still waiting.
    void refreshActions();
    bool readsWaiting() const { return !m_pendingCodes.isEmpty(); }
    void refreshCatalog();
    void refreshSelection();
    void arrange();
    QWidget* buildSelectionCard();
    void announceLine(const QString& itemId);
    QString formattedTotal() const;

    std::shared_ptr<const SellingFlowArgs> m_flowArgs;
    QList<QPair<QString, QString>> m_inventoryNames;
    QList<QPair<QString, QString>> m_chipNames;
    SaleSelection m_selection;
    MobileSellingTab m_mobileTab = MobileSellingTab::catalog;
    bool m_wide = true;
    // Reads not yet in the cart, in the order read; the first is the one being looked up.
    QStringList m_pendingCodes;
    bool m_readingScans = false;
    // How many of the waiting reads a "Vaciar" waits for; none while none waits.
    std::optional<qsizetype> m_clearAfterReads;
    bool m_saleAfterReads = false;
    CheckoutScanCatcher* m_scanCatcher;

    QPointer<QWidget> m_root;
    QPointer<QWidget> m_middle;
    QPointer<SellingClientContext> m_banner;
    QPointer<SellingItemCatalog> m_catalog;
    QPointer<QWidget> m_selectionCard;
    QPointer<AppButton> m_clearButton;
    QPointer<SaleBreakdown> m_breakdown;
    QPointer<SellingConfirmSelection> m_confirm;
    QPointer<SellingInventoryMobileTabSwitcher> m_tabs;
    QPointer<QStackedWidget> m_tabPages;
};
