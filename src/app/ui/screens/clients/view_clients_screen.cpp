#include "ui/screens/clients/view_clients_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "services/api/client_service.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/theme/app_theme.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/filter_helper.h"

#include <QVBoxLayout>

namespace {

QString orDash(const std::optional<QString>& value) {
    return value.value_or(AppLocalizationsResolver::current().formNoValue());
}

} // namespace

ViewClientsScreen::ViewClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : PaginatedFetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("viewClientsScreen"));
}

QCoro::Task<std::optional<PaginatedResponse<Client>>> ViewClientsScreen::fetchPage(std::int64_t page, QString search) {
    return clientService().getClientsByWorkshop(args().id.value_or(QString()), page, std::move(search));
}

bool ViewClientsScreen::searchPredicate(const Client& client, const QString& foldedQuery) const {
    static const FilterHelper<Client>::Predicate predicate = FilterHelper<Client>::createMultiFieldPredicate({
        [](const Client& c) -> std::optional<QString> { return c.name; },
        [](const Client& c) -> std::optional<QString> { return c.tin; },
        [](const Client& c) { return c.email; },
        [](const Client& c) { return c.phone; },
    });
    return predicate(client, foldedQuery);
}

SearchableTable<Client>* ViewClientsScreen::buildTable() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QStringList columns{texts.clientNameLabel(), texts.clientTinLabel(), texts.clientEmailLabel(),
                              texts.clientPhoneLabel()};
    auto* table = new SearchableTable<Client>(columns, {
                                                           [](const Client& c) { return c.name; },
                                                           [](const Client& c) { return c.tin; },
                                                           [](const Client& c) { return orDash(c.email); },
                                                           [](const Client& c) { return orDash(c.phone); },
                                                       });
    table->setObjectName(QStringLiteral("clientsTable"));
    table->setSearchHint(columns.join(QStringLiteral(" / ")));
    table->setEmptyText(texts.noEntityFound(ErrorMessages::entityClients()));
    return table;
}

QWidget* ViewClientsScreen::buildPageContent(SearchableTable<Client>* table) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("viewClientsContent"));
    auto* column = new QVBoxLayout(content);
    const int margin = AppTheme::spacing * 2;
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(table);
    return content;
}
