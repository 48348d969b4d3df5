#include "ui/screens/inventory/inventory_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/inventory_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/selectors/item_selector.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/inventory/code_issues_notice.h"
#include "ui/screens/inventory/inventory_actions.h"
#include "ui/screens/inventory/inventory_glyphs.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <qcorofuture.h>

namespace {

constexpr int kMargin = 16;

AccountConfigState& accountConfig() {
    return StateRegistry::instance().get<AccountConfigState>();
}

QLabel* centred(const QString& text, AppTextStyle style, const char* objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(AppTheme::defaultTheme().font(style));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppTheme::defaultTheme().textColor(style));
    label->setPalette(palette);
    return label;
}

AppButton* createButton(std::function<void()> onPressed, const char* objectName) {
    auto* button = new AppButton(AppLocalizationsResolver::current().inventoryCreateTitle());
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIconGlyph(LucideGlyph::plus);
    button->setAccessibleName(button->text());
    button->setOnPressed(std::move(onPressed));
    return button;
}

} // namespace

InventoryScreen::InventoryScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : FetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("inventoryScreen"));
}

ScreenConfig InventoryScreen::buildScreenConfig() const {
    // The root of the section: nothing to go back to.
    return {args().title, AppBarLeadingAction::none};
}

QCoro::Task<> InventoryScreen::fetchCallback() {
    const QPointer<InventoryScreen> self(this);
    if (!accountConfig().isReady()) {
        co_await accountConfig().ready();
        if (!self)
            co_return;
    }
    const std::optional<QString> workshopId = accountConfig().selectedWorkshopId();
    const std::optional<QString> remembered = accountConfig().selectedInventoryId();
    if (!workshopId)
        co_return;
    QList<Inventory> inventories = co_await inventoryService().getInventoriesByWorkshop(*workshopId);
    if (!self)
        co_return;
    QList<ItemCodeIssue> codeIssues = co_await workshopService().getCodeIssues(*workshopId);
    if (!self)
        co_return;
    setScreenState([this, &inventories, &codeIssues, &workshopId, &remembered] {
        m_inventories = std::move(inventories);
        m_codeIssues = std::move(codeIssues);
        m_workshopId = workshopId;
        m_current.reset();
        for (const Inventory& inventory : std::as_const(m_inventories))
            if (!m_current && inventory.id == remembered)
                m_current = inventory;
        if (!m_current && !m_inventories.isEmpty())
            m_current = m_inventories.first();
    });
    if (m_current)
        co_await remember(*workshopId, m_current->id);
}

QCoro::Task<> InventoryScreen::selectInventory(Inventory inventory, QString workshopId) {
    setScreenState([this, &inventory] { m_current = inventory; });
    co_await remember(std::move(workshopId), inventory.id);
}

QCoro::Task<> InventoryScreen::remember(QString workshopId, QString inventoryId) {
    try {
        co_await accountConfig().updateSelectedInventoryId(std::move(workshopId), std::move(inventoryId));
    } catch (const std::exception&) {
        // Not stored: the choice holds for this visit and is asked again next time.
    }
}

QCoro::Task<> InventoryScreen::openCreation() {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator || !m_workshopId)
        co_return;
    const QPointer<InventoryScreen> self(this);
    co_await navigator->pushAndWait(InventoryRoutes::create,
                                    std::make_shared<const CreateInventoryArgs>(
                                        AppLocalizationsResolver::current().inventoryCreateTitle(), *m_workshopId));
    if (self)
        co_await loadData();
}

bool InventoryScreen::showsEmptyState() const {
    return m_workshopId && m_inventories.isEmpty();
}

QWidget* InventoryScreen::buildScreenContent() {
    m_selector = nullptr;
    m_actions = nullptr;
    if (showsEmptyState())
        return buildEmptyState();

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("inventoryHome"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, 0);
    column->setSpacing(kMargin);
    if (!m_inventories.isEmpty()) {
        auto* header = new QHBoxLayout;
        header->addStretch(1);
        header->addWidget(createButton([this] { openCreation(); }, "createInventoryButton"));
        column->addLayout(header);

        m_selector = new ItemSelector<Inventory>(ItemSelectorMode::dropdown, [](const Inventory& i) { return i.name; });
        m_selector->setObjectName(QStringLiteral("inventorySelector"));
        m_selector->setAccessibleLabel(AppLocalizationsResolver::current().inventorySelectorLabel());
        m_selector->setEquality([](const Inventory& a, const Inventory& b) { return a.id == b.id; });
        m_selector->setOnChanged([this](std::optional<Inventory> chosen) {
            if (chosen && m_workshopId)
                selectInventory(*chosen, *m_workshopId);
        });
        m_selector->setItems(m_inventories, m_current);
        column->addWidget(m_selector);
    }
    auto* notice = new CodeIssuesNotice;
    notice->setIssues(m_codeIssues);
    column->addWidget(notice);
    m_actionsSlot = new QVBoxLayout;
    m_actionsSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_actionsSlot, 1);
    m_actions = buildActions();
    m_actionsSlot->addWidget(m_actions);
    return page;
}

void InventoryScreen::refreshScreenContent() {
    // Another inventory chosen in the drop-down: the drop-down keeps its place and focus, the cards follow.
    const bool listShown = m_selector && !m_inventories.isEmpty();
    if (!listShown || !m_actionsSlot || !m_actions) {
        FetchScreen::refreshScreenContent();
        return;
    }
    m_selector->setItems(m_inventories, m_current);
    QWidget* previous = m_actions;
    m_actions = buildActions();
    m_actionsSlot->replaceWidget(previous, m_actions);
    m_actions->show();
    previous->hide();
    previous->deleteLater();
}

QWidget* InventoryScreen::buildActions() {
    const QString name = m_current ? m_current->name : QString();
    const QString id = m_current ? m_current->id : QString();
    const QPointer<InventoryScreen> self(this);
    auto* list = new ActionCardList(InventoryActions::actions(
        [self](const QString& route, std::shared_ptr<const BaseArgs> args) {
            if (self)
                self->push(route, std::move(args));
        },
        name, id, m_workshopId.value_or(QString())));
    list->setObjectName(QStringLiteral("inventoryActions"));
    return list;
}

QWidget* InventoryScreen::buildEmptyState() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noInventoriesView"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(AppTheme::spacing * 2);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(
        LucideIcons::pixmap(InventoryGlyph::boxes, QColor::fromRgba(AppTheme::primary), 64, devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(centred(texts.inventoryEmptyTitle(), AppTextStyle::headlineMedium, "noInventoriesTitle"));
    column->addWidget(centred(texts.inventoryEmptyDescription(), AppTextStyle::bodyLarge, "noInventoriesText"));
    column->addWidget(createButton([this] { openCreation(); }, "createFirstInventory"), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

void InventoryScreen::push(const QString& route, std::shared_ptr<const BaseArgs> args) {
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(route, std::move(args));
}
