#include "ui/screens/selling/selling_inventory_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "navigation/shell_layout.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/selling/checkout_scan_catcher.h"
#include "ui/screens/selling/sale_breakdown.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_client_context.h"
#include "ui/screens/selling/selling_confirm_selection.h"
#include "ui/screens/selling/selling_format.h"
#include "ui/screens/selling/selling_inventory_mobile_tab_switcher.h"
#include "ui/screens/selling/selling_item_catalog.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_route_names.h"
#include "ui/screens/selling/selling_shortcuts.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"
#include "utils/helpers/gs1_code.h"
#include "utils/helpers/payment_method_names.h"
#include "utils/helpers/search_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kSelectionColumnWidth = 420;
constexpr int kGap = 12;

AccountConfigState& accountConfig() {
    return StateRegistry::instance().get<AccountConfigState>();
}

std::optional<QString> selectedWorkshop() {
    const std::optional<QString>& id = accountConfig().selectedWorkshopId();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

} // namespace

SellingInventoryScreen::SellingInventoryScreen(std::shared_ptr<const SellingFlowArgs> args, QWidget* parent)
    : PaginatedFetchScreen<InventoryItem>(args, parent), m_flowArgs(std::move(args)),
      m_scanCatcher(new CheckoutScanCatcher(this, [this](const QString& code) { onBarcodeScanned(code); })) {
    setObjectName(QStringLiteral("sellingInventoryScreen"));
    for (const SelectedInventoryItem& line : m_flowArgs->selectedItems) {
        m_selection.add(line.item);
        m_selection.updateQuantity(line, line.quantity);
    }
    connect(&accountConfig(), &AccountConfigState::changed, this, [this] {
        refreshCatalog();
        refreshSelection();
    });
}

QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>> SellingInventoryScreen::fetchPage(std::int64_t page,
                                                                                               QString search) {
    const std::optional<QString> workshopId = selectedWorkshop();
    if (!workshopId)
        co_return std::nullopt;
    co_return co_await workshopService().getItemsByWorkshop(*workshopId, page, std::move(search));
}

QCoro::Task<> SellingInventoryScreen::beforeFirstPage() {
    const QPointer<SellingInventoryScreen> self(this);
    QList<QPair<QString, QString>> names;
    if (const std::optional<QString> workshopId = selectedWorkshop()) {
        const QList<Inventory> inventories = co_await inventoryService().getInventoriesByWorkshop(*workshopId);
        if (!self)
            co_return;
        for (const Inventory& inventory : inventories) {
            const auto known = std::find_if(names.begin(), names.end(),
                                            [&inventory](const auto& pair) { return pair.first == inventory.id; });
            if (known != names.end())
                known->second = inventory.name;
            else
                names.append({inventory.id, inventory.name});
        }
    }
    setScreenState([this, &names] { m_inventoryNames = std::move(names); });
}

bool SellingInventoryScreen::searchPredicate(const InventoryItem& item, const QString& foldedQuery) const {
    return SearchText::contains(item.name, foldedQuery) || SearchText::contains(item.upc, foldedQuery);
}

SearchableTable<InventoryItem>* SellingInventoryScreen::buildTable() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* table = new SearchableTable<InventoryItem>(
        {texts.sellingColumnName(), texts.sellingColumnUpc(), texts.sellingColumnQuantity(),
         texts.sellingColumnSellPrice()},
        {[](const InventoryItem& item) { return item.name; }, [](const InventoryItem& item) { return item.upc; },
         [](const InventoryItem& item) { return QString::number(item.quantity); },
         [](const InventoryItem& item) {
             return SellingFormat::moneyOrPlain(item.priceSell, accountConfig().selectedCurrency());
         }});
    table->setObjectName(QStringLiteral("catalogTable"));
    table->setSearchHint(texts.sellingColumnName() + texts.sellingHintSeparator() + texts.sellingColumnUpc());
    table->setEmptyText(texts.noEntityFound(ErrorMessages::entityItems()));
    table->setOnRowTap([this](const InventoryItem& item) { onItemSelected(item); });
    SellingShortcuts::bindFocus(table->searchBar()->input(), SellingShortcuts::searchCatalog(),
                                texts.sellingSearchShortcut());
    table->searchBar()->input()->setToolTip(texts.sellingScanHint());
    // A GTIN typed into the search box and ended with Enter is taken as a read; a name is only searched.
    QLineEdit* box = table->searchBar()->input();
    connect(box, &QLineEdit::returnPressed, this, [this, box] {
        const QString typed = box->text().trimmed();
        if (!Gs1Code::hasGtinShape(typed))
            return;
        box->selectAll();
        onBarcodeScanned(typed);
    });
    return table;
}

QWidget* SellingInventoryScreen::buildPageContent(SearchableTable<InventoryItem>* table) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_root = new QWidget;
    m_root->setObjectName(QStringLiteral("sellingInventoryContent"));
    auto* column = new QVBoxLayout(m_root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_banner = new SellingClientContext(SellingFormat::clientBannerTitle(m_flowArgs->clientId, m_flowArgs->clientName),
                                        localizeSellingPaymentMethod(m_flowArgs->paymentMethod),
                                        texts.sellingChangeClient(), [this] {
                                            if (SectionNavigator* navigator = SectionNavigator::of(this))
                                                navigator->maybePop();
                                        });
    column->addWidget(m_banner);

    m_catalog = new SellingItemCatalog(texts.sellingCatalog(), table);

    m_selectionCard = buildSelectionCard();
    m_confirm = new SellingConfirmSelection;
    m_tabs = new SellingInventoryMobileTabSwitcher([this] { setMobileTab(MobileSellingTab::catalog); },
                                                   [this] { setMobileTab(MobileSellingTab::cart); });
    m_wide = ShellLayout::usesShellChrome(this);
    arrange();
    refreshCatalog();
    refreshSelection();
    return m_root;
}

QWidget* SellingInventoryScreen::buildSelectionCard() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* card = new SellingCard(QStringLiteral("selectionCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 12, 0, 8);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 12, 0);
    header->addWidget(
        (new SellingLabel(texts.sellingSelected(), AppTextStyle::titleMedium, QStringLiteral("selectionTitle")))
            ->bold(),
        1);
    auto* clear = new AppButton(texts.sellingClear(), AppButtonVariant::ghost);
    clear->setObjectName(QStringLiteral("clearSelection"));
    clear->setAccessibleName(texts.sellingClear());
    clear->setOnPressed([this] { clearAllSelectedItems(); });
    m_clearButton = clear;
    header->addWidget(clear);
    column->addLayout(header);
    m_breakdown = new SaleBreakdown(
        [this](const SelectedInventoryItem& line) { removeItemFromSelection(line); },
        [this](const SelectedInventoryItem& line, std::int64_t quantity) { updateItemQuantity(line, quantity); });
    column->addWidget(m_breakdown, 1);
    return card;
}

void SellingInventoryScreen::refreshScreenContent() {
    refreshCatalog();
    PaginatedFetchScreen::refreshScreenContent();
}

void SellingInventoryScreen::resizeEvent(QResizeEvent* event) {
    PaginatedFetchScreen<InventoryItem>::resizeEvent(event);
    const bool wide = ShellLayout::usesShellChrome(this);
    if (wide == m_wide || !m_root)
        return;
    m_wide = wide;
    arrange();
    refreshSelection();
}

void SellingInventoryScreen::showEvent(QShowEvent* event) {
    PaginatedFetchScreen<InventoryItem>::showEvent(event);
    if (table() && !table()->searchBar()->input()->hasFocus())
        table()->searchBar()->input()->setFocus(Qt::OtherFocusReason);
}

void SellingInventoryScreen::arrange() {
    // The parts move into a new middle; the old one goes once they are out of it.
    auto* middle = new QWidget;
    middle->setObjectName(QStringLiteral("sellingInventoryMiddle"));
    if (m_wide) {
        auto* row = new QHBoxLayout(middle);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(kGap);
        row->addWidget(m_catalog, 1);
        // The cart column keeps its width once there is room, and shares the space evenly below that.
        auto* side = new QWidget;
        side->setMaximumWidth(kSelectionColumnWidth);
        auto* sideColumn = new QVBoxLayout(side);
        sideColumn->setContentsMargins(0, 0, 0, 0);
        sideColumn->setSpacing(kGap);
        sideColumn->addWidget(m_selectionCard, 1);
        sideColumn->addWidget(m_confirm);
        row->addWidget(side, 1);
        m_tabs->setParent(middle);
        m_tabs->hide();
        m_catalog->show();
        m_selectionCard->show();
    } else {
        auto* narrow = new QVBoxLayout(middle);
        narrow->setContentsMargins(0, 0, 0, 8);
        narrow->setSpacing(8);
        narrow->addWidget(m_tabs);
        m_tabs->show();
        m_tabPages = new QStackedWidget;
        m_tabPages->addWidget(m_catalog);
        m_tabPages->addWidget(m_selectionCard);
        // Only the active tab's page is shown.
        QWidget* active =
            m_mobileTab == MobileSellingTab::catalog ? static_cast<QWidget*>(m_catalog) : m_selectionCard.data();
        m_tabPages->setCurrentWidget(active);
        (active == m_catalog ? m_selectionCard.data() : static_cast<QWidget*>(m_catalog))->hide();
        active->show();
        auto* pages = new QWidget;
        auto* pagesLayout = new QVBoxLayout(pages);
        pagesLayout->setContentsMargins(8, 0, 8, 0);
        pagesLayout->addWidget(m_tabPages);
        narrow->addWidget(pages, 1);
        auto* foot = new QWidget;
        auto* footLayout = new QVBoxLayout(foot);
        footLayout->setContentsMargins(8, 0, 8, 0);
        footLayout->addWidget(m_confirm);
        narrow->addWidget(foot);
    }
    m_confirm->show();
    if (m_middle)
        m_middle->deleteLater();
    m_middle = middle;
    static_cast<QVBoxLayout*>(m_root->layout())->addWidget(middle, 1);
}

void SellingInventoryScreen::refreshCatalog() {
    if (!table())
        return;
    if (m_chipNames != m_inventoryNames) {
        // Chips are made anew only when the inventories change, so the chosen one and the focus stay.
        m_chipNames = m_inventoryNames;
        QList<SearchableTableFilterChip<InventoryItem>> chips;
        for (const auto& [id, name] : std::as_const(m_inventoryNames))
            chips.append({name, [id](const InventoryItem& item) { return item.inventoryId == id; }});
        table()->setFilterChips(chips);
    }
}

void SellingInventoryScreen::refreshSelection() {
    if (!m_breakdown)
        return;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const std::optional<QString>& currency = accountConfig().selectedCurrency();
    m_breakdown->setLines(m_selection.lines(), currency);
    refreshActions();
    m_tabs->setTabs(texts.sellingItems(), texts.sellingSelectedCount(m_selection.size()),
                    m_mobileTab == MobileSellingTab::catalog);
    if (m_tabPages)
        m_tabPages->setCurrentWidget(m_mobileTab == MobileSellingTab::catalog ? static_cast<QWidget*>(m_catalog)
                                                                              : m_selectionCard.data());
    emit selectionShown();
}

QString SellingInventoryScreen::formattedTotal() const {
    return SellingFormat::moneyOrPlain(m_selection.total(), accountConfig().selectedCurrency());
}

void SellingInventoryScreen::announceLine(const QString& itemId) {
    const std::optional<qsizetype> index = m_selection.indexOf(itemId);
    if (!index || !m_confirm)
        return;
    const SelectedInventoryItem& line = m_selection.lines().at(*index);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_confirm->announce(line.quantity == 1
                            ? texts.sellingLineAdded(line.item.name, formattedTotal())
                            : texts.sellingLineQuantity(line.item.name, line.quantity, formattedTotal()));
    m_breakdown->reveal(itemId);
}

void SellingInventoryScreen::onItemSelected(const InventoryItem& item) {
    // The page may be minutes old: whether some came in since is asked of the server, as for a scan.
    if (item.quantity <= 0 && !m_selection.indexOf(item.id)) {
        onBarcodeScanned(item.upc);
        return;
    }
    if (m_selection.add(item) == SaleSelection::Added::alreadySelected) {
        AppNotifier::showInfo(AppLocalizationsResolver::current().sellingAlreadySelected(item.name));
        return;
    }
    refreshSelection();
    announceLine(item.id);
}

void SellingInventoryScreen::updateItemQuantity(const SelectedInventoryItem& line, std::int64_t quantity) {
    m_selection.updateQuantity(line, quantity);
    refreshSelection();
    if (m_selection.indexOf(line.item.id))
        announceLine(line.item.id);
    else if (m_confirm)
        m_confirm->announce(AppLocalizationsResolver::current().sellingLineRemoved(line.item.name, formattedTotal()));
}

void SellingInventoryScreen::removeItemFromSelection(const SelectedInventoryItem& line) {
    m_selection.remove(line);
    refreshSelection();
    if (m_confirm)
        m_confirm->announce(AppLocalizationsResolver::current().sellingLineRemoved(line.item.name, formattedTotal()));
}

void SellingInventoryScreen::clearAllSelectedItems() {
    if (m_readingScans) {
        // The reads made before the press go first, so none of them lands in the emptied cart.
        m_clearAfterReads = m_pendingCodes.size();
        m_clearButton->setLoading(true);
        return;
    }
    // Reads held after a failed lookup go with the cart.
    m_pendingCodes.clear();
    clearNow();
}

void SellingInventoryScreen::clearNow() {
    m_clearAfterReads.reset();
    if (m_clearButton)
        m_clearButton->setLoading(false);
    m_selection.clear();
    refreshSelection();
    if (m_confirm)
        m_confirm->announce(AppLocalizationsResolver::current().sellingSelectionCleared());
}

void SellingInventoryScreen::onBarcodeScanned(const QString& code) {
    if (Gs1Code::hasWrongCheckDigit(code)) {
        // Misread or mistyped: looked up, it could only find the wrong item or none.
        AppNotifier::showError(AppLocalizationsResolver::current().codeCheckDigitWrong(code));
        return;
    }
    m_pendingCodes.append(code);
    refreshActions();
    if (!m_readingScans)
        readScans();
}

QCoro::Task<> SellingInventoryScreen::readScans() {
    // One read at a time, in the order read, so lines come in the order their items were scanned.
    const QPointer<SellingInventoryScreen> self(this);
    m_readingScans = true;
    while (readsWaiting()) {
        const QString code = m_pendingCodes.first();
        const ItemLookup lookup = co_await lookUp(code);
        if (!self)
            co_return;
        if (lookup.isFailed()) {
            m_readingScans = false;
            readFailed(code);
            co_return;
        }
        m_pendingCodes.removeFirst();
        applyScan(code, lookup);
        readApplied();
    }
    m_readingScans = false;
    refreshActions();
    if (m_saleAfterReads)
        proceedNow();
}

QCoro::Task<ItemLookup> SellingInventoryScreen::lookUp(QString code) {
    if (const std::optional<qsizetype> index = m_selection.indexOfUpc(code))
        co_return ItemLookup::found(m_selection.lines().at(*index).item);
    const std::optional<QString> workshopId = selectedWorkshop();
    if (!workshopId)
        co_return ItemLookup::notFound();
    co_return co_await workshopService().getItemByUPCInWorkshop(*workshopId, code);
}

void SellingInventoryScreen::refreshActions() {
    if (!m_confirm)
        return;
    // A read still waiting may fill an empty cart, so both buttons stay usable while one does.
    const bool holdsSomething = !m_selection.isEmpty() || readsWaiting();
    m_clearButton->setVisible(holdsSomething);
    m_confirm->setTotal(m_selection.total(), accountConfig().selectedCurrency(),
                        holdsSomething ? [this] { onSale(); } : std::function<void()>());
}

void SellingInventoryScreen::readApplied() {
    if (m_clearAfterReads && --*m_clearAfterReads == 0)
        clearNow();
}

void SellingInventoryScreen::readFailed(const QString& code) {
    AppNotifier::showError(AppLocalizationsResolver::current().codeLookupFailed(code));
    // The sale does not go without the read; it is asked for again once the read can be looked up.
    m_saleAfterReads = false;
    if (m_confirm)
        m_confirm->proceedButton()->setLoading(false);
    if (m_clearAfterReads) {
        // What "Vaciar" was to throw away goes now, held reads included; later reads stay held.
        m_pendingCodes.remove(0, *m_clearAfterReads);
        clearNow();
    }
}

void SellingInventoryScreen::applyScan(const QString& code, const ItemLookup& lookup) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const std::optional<InventoryItem>& item = lookup.item;
    if (!item) {
        AppNotifier::showError(texts.sellingUnknownCode(code));
        return;
    }
    switch (m_selection.addScanned(*item, !lookup.kept)) {
    case SaleSelection::Scanned::atStockLimit:
        AppNotifier::showInfo(texts.sellingStockLimit(item->name, item->quantity));
        return;
    case SaleSelection::Scanned::outOfStock:
        AppNotifier::showError(texts.sellingOutOfStock(item->name));
        return;
    case SaleSelection::Scanned::added:
    case SaleSelection::Scanned::raised:
        break;
    }
    refreshSelection();
    announceLine(item->id);
}

void SellingInventoryScreen::onSale() {
    if (!readsWaiting()) {
        proceedNow();
        return;
    }
    m_saleAfterReads = true;
    m_confirm->proceedButton()->setLoading(true);
    // Reads held after a failed lookup are looked up again first.
    if (!m_readingScans)
        readScans();
}

void SellingInventoryScreen::proceedNow() {
    m_saleAfterReads = false;
    if (m_confirm)
        m_confirm->proceedButton()->setLoading(false);
    if (m_selection.isEmpty())
        return;
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        return;
    auto args = std::make_shared<SellingFlowArgs>(AppLocalizationsResolver::current().sellingPaymentSummary());
    args->clientId = m_flowArgs->clientId;
    args->clientName = m_flowArgs->clientName;
    args->clientTaxId = m_flowArgs->clientTaxId;
    args->paymentMethod = m_flowArgs->paymentMethod;
    args->selectedItems = m_selection.lines();
    navigator->push(SellingRouteNames::payment, std::move(args));
}

void SellingInventoryScreen::setMobileTab(MobileSellingTab tab) {
    m_mobileTab = tab;
    refreshSelection();
}
