#pragma once
// Keeps Qt's own texts (standard buttons, file and print dialogs, calendars) in the chosen language by swapping
// the installed translator of the toolkit.

#include "l10n/app_locale.h"

#include <QTranslator>
#include <memory>

class ToolkitTranslations final {
public:
    ToolkitTranslations() = default;
    ~ToolkitTranslations();
    Q_DISABLE_COPY_MOVE(ToolkitTranslations)

    // Installs the toolkit's catalogue for the locale's language; English needs none.
    void use(const AppLocale& locale);

private:
    std::unique_ptr<QTranslator> m_translator;
    QString m_language;
};
