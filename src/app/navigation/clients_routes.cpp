/*
 * Assembles the Clients section's route table: ClientsScreen as the root, plain BaseArgs routes
 * for adding and viewing clients, and one client form reachable under two names.
 */
#include "navigation/clients_routes.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/clients/add_clients_screen.h"
#include "ui/screens/clients/client_form_screen.h"
#include "ui/screens/clients/clients_screen.h"
#include "ui/screens/clients/view_clients_screen.h"

RouteTable ClientsRoutes::table() {
    // The title in the language of the moment the page is made.
    RouteTable table([] {
        return new ClientsScreen(std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().navClients()));
    });
    table.add<BaseArgs>(ClientsRoutes::add,
                        [](std::shared_ptr<const BaseArgs> args) { return new AddClientsScreen(std::move(args)); });
    table.add<BaseArgs>(ClientsRoutes::view,
                        [](std::shared_ptr<const BaseArgs> args) { return new ViewClientsScreen(std::move(args)); });
    // Adding and editing share one builder, and both require exactly FormArgs<Client>, so pushing
    // either with plain BaseArgs is refused.
    for (const QString& route : {ClientsRoutes::formAdd, ClientsRoutes::formEdit}) {
        table.add<FormArgs<Client>>(
            route, [](std::shared_ptr<const FormArgs<Client>> args) { return new ClientFormScreen(std::move(args)); });
    }
    return table;
}
