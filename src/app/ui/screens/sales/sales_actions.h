#pragma once
// The actions of the Sales section's home screen: one card that opens the selected workshop's sales.

#include "ui/screens/generic/app_action.h"

#include <QList>
#include <QString>

class QWidget;

class SalesActions final {
public:
    SalesActions() = delete;

    // "Ver ventas" / "View sales": pushes the sales list of the workshop on the navigator `context` lives in.
    static QList<AppAction> actions(QWidget* context, const QString& workshopName, const QString& workshopId);
};
