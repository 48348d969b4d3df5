#pragma once
// The navigation stack of the Selling section and its routes.

#include "navigation/section_navigator.h"

class SellingNavigator final : public SectionNavigator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingNavigator)

public:
    explicit SellingNavigator(NavigatorKey& key, QWidget* parent = nullptr);
};
