#pragma once
// The clients of the workshop, a page at a time, in a table whose search finds them by name, tax id, e-mail and phone
// among all the workshop's clients; a missing e-mail or phone shows as "-".

#include "models/dto/client.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

class ViewClientsScreen final : public PaginatedFetchScreen<Client> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewClientsScreen)

public:
    explicit ViewClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

protected:
    QCoro::Task<std::optional<PaginatedResponse<Client>>> fetchPage(std::int64_t page, QString search) override;
    bool searchPredicate(const Client& client, const QString& foldedQuery) const override;
    SearchableTable<Client>* buildTable() override;
    // The table inside the screen's margins, as the other screens of the section sit.
    QWidget* buildPageContent(SearchableTable<Client>* table) override;
};
