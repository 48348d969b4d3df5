#pragma once
// The language screen of the Settings section: its own title bar with a back control above the list of supported
// languages, the current one marked. A choice goes to LocaleState; the screen stays and follows the new language.

#include "l10n/app_locale.h"
#include "navigation/base_args.h"

#include <QWidget>

#include <memory>

template <typename T> class ItemSelector;

class LocaleSelectionScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocaleSelectionScreen)

public:
    explicit LocaleSelectionScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

private:
    void refresh();

    ItemSelector<AppLocale>* m_selector;
};
