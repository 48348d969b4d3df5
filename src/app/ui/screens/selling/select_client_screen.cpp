#include "ui/screens/selling/select_client_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/client_service.h"
#include "services/journal/operation_journal.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_route_names.h"
#include "ui/screens/selling/selling_shortcuts.h"
#include "ui/screens/selling/waiting_client_list.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/search_text.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool contains(const std::optional<QString>& field, const QString& foldedQuery) {
    return field && SearchText::contains(*field, foldedQuery);
}

QString orDash(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("-"));
}

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

bool batchStored(const Client& waiting) {
    const std::optional<QString> batch = JournalEntry::placeholderEntry(waiting.id);
    const std::optional<JournalEntry> entry = batch ? journal().entry(*batch) : std::nullopt;
    return entry && entry->state == JournalState::stored;
}

} // namespace

SelectClientScreen::SelectClientScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : PaginatedFetchScreen<Client>(args, parent), m_choice(std::dynamic_pointer_cast<const ClientChoiceArgs>(args)) {
    setObjectName(QStringLiteral("selectClientScreen"));
    connect(&journal(), &OperationJournal::changed, this, &SelectClientScreen::followJournal);
}

QCoro::Task<> SelectClientScreen::beforeFirstPage() {
    m_workshopId = StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId();
    co_return;
}

QCoro::Task<std::optional<PaginatedResponse<Client>>> SelectClientScreen::fetchPage(std::int64_t page, QString search) {
    if (!m_workshopId)
        co_return std::nullopt;
    co_return co_await clientService().getClientsByWorkshop(*m_workshopId, page, std::move(search));
}

bool SelectClientScreen::searchPredicate(const Client& client, const QString& foldedQuery) const {
    return contains(client.name, foldedQuery) || contains(client.email, foldedQuery) ||
           contains(client.phone, foldedQuery);
}

SearchableTable<Client>* SelectClientScreen::buildTable() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* table = new SearchableTable<Client>(
        {texts.sellingColumnName(), texts.sellingColumnEmail(), texts.sellingColumnPhone()},
        {[](const Client& c) { return c.name; }, [](const Client& c) { return orDash(c.email); },
         [](const Client& c) { return orDash(c.phone); }});
    table->setObjectName(QStringLiteral("clientTable"));
    const QString separator = texts.sellingHintSeparator();
    table->setSearchHint(texts.sellingColumnName() + separator + texts.sellingColumnEmail() + separator +
                         texts.sellingColumnPhone());
    table->setEmptyText(texts.noEntityFound(ErrorMessages::entityClients()));
    table->setOnRowTap([this](const Client& client) { onClientSelected(client); });
    return table;
}

QWidget* SelectClientScreen::buildPageContent(SearchableTable<Client>* table) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* card = new SellingCard(QStringLiteral("selectClientCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    const QString heading = texts.sellingSelectEntity(texts.sellingEntityClient());
    header->addWidget(
        (new SellingLabel(heading, AppTextStyle::titleMedium, QStringLiteral("selectClientHeading")))->bold()->elided(),
        1);
    auto* spot = new AppButton(texts.sellingSpotClient());
    spot->setObjectName(QStringLiteral("spotClientButton"));
    spot->setAccessibleName(texts.sellingSpotClient());
    spot->setOnPressed([this] { onSpotClientSelected(); });
    SellingShortcuts::bind(spot, SellingShortcuts::spotClient(), texts.sellingSpotClient());
    header->addWidget(spot);
    // Hidden only once it has its place: shown before, it would open as a window of its own.
    if (m_choice)
        spot->hide();
    column->addLayout(header);

    m_waiting = new WaitingClientList([this](const Client& client) { onClientSelected(client); });
    column->addWidget(m_waiting);

    m_message = (new SellingLabel(QString(), AppTextStyle::bodyLarge, QStringLiteral("selectClientMessage")))
                    ->centred()
                    ->wrapped();
    m_shownTable = table;
    m_body = new QStackedWidget;
    m_body->addWidget(m_message);
    m_body->addWidget(table);
    column->addWidget(m_body, 1);

    auto* page = new QWidget;
    auto* margins = new QVBoxLayout(page);
    margins->setContentsMargins(16, 16, 16, 16);
    margins->addWidget(card);
    refreshScreenContent();
    return page;
}

void SelectClientScreen::refreshScreenContent() {
    PaginatedFetchScreen::refreshScreenContent();
    if (!m_body)
        return;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    showWaitingClients();
    if (!m_workshopId) {
        m_message->setFullText(texts.sellingNoEntitySelected(texts.sellingEntityWorkshop()));
        m_body->setCurrentWidget(m_message);
    } else if (items().isEmpty() && !searching()) {
        m_message->setFullText(texts.noEntityFound(ErrorMessages::entityClients()));
        m_body->setCurrentWidget(m_message);
    } else {
        m_body->setCurrentWidget(m_shownTable);
    }
}

void SelectClientScreen::showWaitingClients() {
    QList<Client> waiting = m_workshopId ? clientService().waitingClients(*m_workshopId) : QList<Client>();
    // The search narrows the clients not sent yet as it narrows the workshop's.
    const QString query = SearchText::fold(m_shownTable->searchText());
    if (!query.isEmpty())
        waiting.removeIf([this, &query](const Client& client) { return !searchPredicate(client, query); });
    m_waiting->setClients(waiting);
    // The waiting clients alone are no reason to say that there are none; while searching, the box stays.
    m_body->setVisible(!items().isEmpty() || m_waiting->clients().isEmpty() || searching());
}

bool SelectClientScreen::searching() const {
    return !searchQuery().trimmed().isEmpty();
}

void SelectClientScreen::followJournal() {
    if (!m_waiting)
        return;
    const QList<Client>& shown = m_waiting->clients();
    if (std::any_of(shown.cbegin(), shown.cend(), batchStored))
        loadPaginatedData(true);
    else
        showWaitingClients();
}

void SelectClientScreen::onClientSelected(const Client& client) {
    if (!m_choice) {
        openItems(client);
        return;
    }
    if (m_choice->onChosen)
        m_choice->onChosen(client);
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->maybePop();
}

void SelectClientScreen::onSpotClientSelected() {
    if (!m_choice)
        openItems(std::nullopt);
}

void SelectClientScreen::openItems(const std::optional<Client>& client) {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        return;
    auto args = std::make_shared<SellingFlowArgs>(
        AppLocalizationsResolver::current().sellingSelectEntity(ErrorMessages::entityItems()));
    if (client) {
        args->clientId = client->id;
        args->clientName = client->name;
        args->clientTaxId = client->tin;
        args->paymentMethod = client->paymentMethod;
    }
    navigator->push(SellingRouteNames::view, std::move(args));
}
