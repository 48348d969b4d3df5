#pragma once
// The navigation stack of the Sales section and its routes.

#include "navigation/section_navigator.h"

class SalesNavigator final : public SectionNavigator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesNavigator)

public:
    explicit SalesNavigator(NavigatorKey& key, QWidget* parent = nullptr);
};
