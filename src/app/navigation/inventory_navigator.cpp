/*
 * Binds the Inventory route table to a section navigator that reports page changes to the
 * process-wide route observer.
 */
#include "navigation/inventory_navigator.h"

#include "navigation/route_observer.h"
#include "ui/screens/inventory/inventory_routes.h"

InventoryNavigator::InventoryNavigator(NavigatorKey& key, QWidget* parent)
    : SectionNavigator(InventoryRoutes::table(), key, RouteObserver::app(), parent) {
    setObjectName(QStringLiteral("inventoryNavigator"));
}
