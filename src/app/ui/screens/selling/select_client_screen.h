#pragma once
// Picks the client of a sale from the selected workshop's clients, a page at a time with a search over all of them,
// or a walk-in customer instead; either way item selection opens with the client (if any) carried along. The
// walk-in button stays usable when no client can be listed. Clients entered on this till and waiting in its journal
// are offered above the page, marked as not sent yet, also when the backend can not be reached. Pushed with
// ClientChoiceArgs, it changes the client of a sale under way instead: the chosen client is handed back and the
// page closes, and there is no walk-in choice.

#include "models/dto/client.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

#include <QPointer>

#include <optional>

class QStackedWidget;
class SellingLabel;
class WaitingClientList;

class SelectClientScreen final : public PaginatedFetchScreen<Client> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectClientScreen)

public:
    explicit SelectClientScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    const std::optional<QString>& workshopId() const { return m_workshopId; }
    void onClientSelected(const Client& client);
    void onSpotClientSelected();

protected:
    QCoro::Task<std::optional<PaginatedResponse<Client>>> fetchPage(std::int64_t page, QString search) override;
    bool searchPredicate(const Client& client, const QString& foldedQuery) const override;
    // Copies the workshop in use, once per load, without waiting for the stored selection.
    QCoro::Task<> beforeFirstPage() override;
    SearchableTable<Client>* buildTable() override;
    // The heading and the walk-in button above the table, or a message in its place.
    QWidget* buildPageContent(SearchableTable<Client>* table) override;
    void refreshScreenContent() override;

private:
    void openItems(const std::optional<Client>& client);
    void showWaitingClients();
    // A search is asked for: the table with its box stays, found or not.
    bool searching() const;
    // Follows the journal: a waiting client whose batch is stored meanwhile is listed by the backend now.
    void followJournal();

    std::shared_ptr<const ClientChoiceArgs> m_choice;
    std::optional<QString> m_workshopId;
    QPointer<QStackedWidget> m_body;
    QPointer<SellingLabel> m_message;
    QPointer<SearchableTable<Client>> m_shownTable;
    QPointer<WaitingClientList> m_waiting;
};
