/*
 * A ghost button labelled with the current language. Pressing it opens a BottomSheet over the
 * window, with one radio per supported locale. Each radio's id is that locale's index in
 * supportedAppLocales(), and choose() maps the sheet's result back through the same list before
 * calling LocaleState::setLocale. LocaleState::changed triggers refresh, so the label updates
 * after a successful switch.
 */
#include "ui/screens/settings/locale_selector_button.h"

#include "l10n/app_localizations_resolver.h"
#include "l10n/locale_labels.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/bottom_sheet.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

AppLocale currentLocale(const LocaleState& state) {
    // No stored locale reads as esES.
    return state.locale().value_or(AppLocale::esES());
}

// Fills the sheet with the heading and one radio per supported locale; a click on a radio ends the sheet with
// that locale's index.
void fillLanguageSheet(BottomSheet* sheet, const AppLocale& current) {
    auto* heading = new QLabel(AppLocalizationsResolver::current().localeSelectTitle());
    heading->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleMedium));
    sheet->contentLayout()->addWidget(heading);
    auto* group = new QButtonGroup(sheet);
    const QList<AppLocale> locales = supportedAppLocales();
    for (qsizetype i = 0; i < locales.size(); ++i) {
        auto* radio = new QRadioButton(localeLabel(locales.at(i)));
        // Each option gets an object name built from the locale's stored form, so it can be found
        // by name.
        radio->setObjectName(QStringLiteral("localeOption_") + locales.at(i).storedForm());
        radio->setChecked(localeEquals(locales.at(i), current));
        // For example, the third supported locale gets id 2, which done(2) then returns as the
        // sheet's result.
        group->addButton(radio, static_cast<int>(i));
        sheet->contentLayout()->addWidget(radio);
    }
    // The first click ends the sheet. The connection is scoped to the sheet, so it goes away with
    // it.
    QObject::connect(group, &QButtonGroup::idClicked, sheet, [sheet](int id) { sheet->done(id); });
}

} // namespace

LocaleSelectorButton::LocaleSelectorButton(QWidget* parent)
    : QWidget(parent), m_localeState(StateRegistry::instance().get<LocaleState>()),
      m_button(new AppButton(QString(), AppButtonVariant::ghost, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setObjectName(QStringLiteral("localeSelectorButton"));
    m_button->setIconGlyph(LucideGlyph::languages);
    m_button->setOnPressed([this] { choose(); });
    connect(&m_localeState, &LocaleState::changed, this, &LocaleSelectorButton::refresh);
    refresh();
}

void LocaleSelectorButton::refresh() {
    const QString label = localeLabel(currentLocale(m_localeState));
    m_button->setText(label);
    m_button->setAccessibleName(label);
}

QCoro::Task<> LocaleSelectorButton::choose() {
    // The button may be destroyed while the sheet is open; this guard is checked once the sheet
    // returns.
    QPointer<LocaleSelectorButton> self(this);
    const AppLocale current = currentLocale(m_localeState);
    auto* sheet = new BottomSheet(window());
    fillLanguageSheet(sheet, current);
    const int chosen = co_await BottomSheet::run(sheet);
    // Dismissing the sheet returns kDismissed, and nothing changes.
    if (!self || chosen == BottomSheet::kDismissed) {
        co_return;
    }
    try {
        // The index is read against a fresh call to supportedAppLocales, the same function the
        // radios were numbered from.
        co_await m_localeState.setLocale(supportedAppLocales().at(chosen));
    } catch (const std::exception&) {
        // The language stays as it was; the choice can simply be made again.
    }
}
