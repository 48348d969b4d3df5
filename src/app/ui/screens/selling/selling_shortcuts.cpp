/*
 * Binds the selling flow's keys to widgets: each binding makes a QShortcut owned by its widget, so
 * the shortcut lives and dies with that widget. The widget's tooltip is set to the localized label
 * followed by the keys.
 */
#include "ui/screens/selling/selling_shortcuts.h"

#include "l10n/app_localizations_resolver.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QShortcut>

namespace {

QString tooltip(const QString& label, const QKeySequence& keys) {
    // The keys are written in the platform's own notation, so the tooltip matches what the user
    // sees in menus.
    return AppLocalizationsResolver::current().sellingWithShortcut(label, keys.toString(QKeySequence::NativeText));
}

} // namespace

void SellingShortcuts::bind(QAbstractButton* button, const QKeySequence& keys, const QString& label) {
    // Parented to the button: a shortcut of a hidden or disabled button (a covered screen) does not fire.
    auto* shortcut = new QShortcut(keys, button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    button->setToolTip(tooltip(label, keys));
}

void SellingShortcuts::bindFocus(QWidget* target, const QKeySequence& keys, const QString& label) {
    // Unlike bind, nothing checks the enabled state here. A line edit also gets all its text
    // selected, so typing replaces what it held.
    auto* shortcut = new QShortcut(keys, target);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, target, [target] {
        target->setFocus(Qt::ShortcutFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->selectAll();
    });
    target->setToolTip(tooltip(label, keys));
}
