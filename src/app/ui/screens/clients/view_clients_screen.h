#pragma once
// The clients of the workshop, a page at a time, in a table that searches the loaded page by name, tax id,
// e-mail and phone; a missing e-mail or phone shows as "-".

#include "models/dto/client.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

#include <QPointer>

class ViewClientsScreen final : public PaginatedFetchScreen<Client> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewClientsScreen)

public:
    explicit ViewClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    // Null until the content is shown.
    SearchableTable<Client>* table() const { return m_table; }

protected:
    QCoro::Task<std::optional<PaginatedResponse<Client>>> fetchPage(std::int64_t page) override;
    bool searchPredicate(const Client& client, const QString& loweredQuery) const override;
    QWidget* buildScreenContent() override;
    // Feeds the table the rows and page information, keeping its search text.
    void refreshScreenContent() override;

private:
    void feedTable();

    QPointer<SearchableTable<Client>> m_table;
};
