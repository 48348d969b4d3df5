#pragma once
// The two actions of the Clients home screen: add clients and view clients of the given workshop.

#include "ui/screens/generic/app_action.h"

#include <QList>
#include <QString>

class QWidget;

class ClientsActions final {
public:
    ClientsActions() = delete;

    // Each opens its screen on the section stack of `context`, titled with the workshop's name and bound to its id
    // (both empty when no workshop is selected).
    static QList<AppAction> actions(QWidget* context, const QString& workshopName, const QString& workshopId);
};
