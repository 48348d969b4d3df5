#pragma once
// The navigation stack of the Settings section and its routes: the settings screen, workshop selection and
// creation, and the language.

#include "navigation/section_navigator.h"

class SettingsNavigator final : public SectionNavigator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsNavigator)

public:
    explicit SettingsNavigator(NavigatorKey& key, QWidget* parent = nullptr);
};
