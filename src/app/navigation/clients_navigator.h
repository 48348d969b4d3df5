#pragma once
// The navigation stack of the Clients section and its routes.

#include "navigation/section_navigator.h"

class ClientsNavigator final : public SectionNavigator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientsNavigator)

public:
    explicit ClientsNavigator(NavigatorKey& key, QWidget* parent = nullptr);
};
