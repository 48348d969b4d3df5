/*
 * Walks the accessible tree from the root widget's interface down through its children and appends
 * one line per problem found on a visible widget. An interface that is marked invisible ends the
 * walk below it, and an item view is checked as one control without visiting its rows. The default
 * action is the first action name other than SetFocus, and the same rule serves both the check and
 * performDefaultAction, so both agree on what a screen reader would trigger. nameOf and
 * performDefaultAction query the widget's interface directly and give an empty string or false
 * when Qt returns none.
 */
#include "app/accessibility_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QWidget>

namespace {

// The default action: the first one that is not merely moving the focus.
QString defaultAction(QAccessibleInterface* interface) {
    // Without an action interface the control has no action at all, and an empty string stands for
    // "none" everywhere below.
    QAccessibleActionInterface* actions = interface->actionInterface();
    if (!actions)
        return {};
    for (const QString& action : actions->actionNames())
        if (action != QAccessibleActionInterface::setFocusAction())
            return action;
    return {};
}

bool isValueToggle(const QObject* object) {
    return qobject_cast<const QCheckBox*>(object) || qobject_cast<const QRadioButton*>(object);
}

// For example, a QPushButton named "Save" gives QPushButton "Save" (2b, objectName "…"), with the
// role printed in hexadecimal.
QString describe(QAccessibleInterface* interface, const QWidget* widget) {
    const QString name = interface->text(QAccessible::Name);
    return QStringLiteral("%1 \"%2\" (%3, objectName \"%4\")")
        .arg(QString::fromLatin1(widget->metaObject()->className()), name,
             QString::number(static_cast<int>(interface->role()), 16), widget->objectName());
}

void walk(QAccessibleInterface* interface, QStringList& problems) {
    if (!interface || !interface->isValid() || interface->state().invisible)
        return;
    QObject* object = interface->object();
    // An accessible object that is not a widget is not checked itself, but its children still are.
    auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    if (widget && widget->isVisible()) {
        const QString action = defaultAction(interface);
        // Only a button without a Press action can fail the second check, because anything that
        // offers Press passes it.
        const bool pressable = action == QAccessibleActionInterface::pressAction();
        const bool button = qobject_cast<QAbstractButton*>(widget) && !isValueToggle(widget);
        const bool activatable = button || pressable;
        // A scroll area is a region around controls, not one itself.
        const bool region = qobject_cast<QScrollArea*>(widget);
        // Focus policy alone is not enough: a disabled widget or a scroll area is left out of the
        // Tab chain test.
        const bool inTabChain = !region && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
        // A name made only of whitespace counts as missing.
        if ((inTabChain || !action.isEmpty()) && interface->text(QAccessible::Name).trimmed().isEmpty())
            problems.append(describe(interface, widget) + QStringLiteral(": no accessible name"));
        if (activatable && !pressable)
            problems.append(describe(interface, widget) + QStringLiteral(": its default action is \"%1\", not a press")
                                                              .arg(action.isEmpty() ? QStringLiteral("none") : action));
        // A list or table is one control; its rows are its own business.
        if (qobject_cast<QAbstractItemView*>(widget))
            return;
    }
    // Invisible or invalid children return at once inside the recursive call.
    for (int index = 0; index < interface->childCount(); ++index)
        walk(interface->child(index), problems);
}

} // namespace

QStringList AccessibilityWalk::problems(QWidget* root) {
    QStringList problems;
    walk(QAccessible::queryAccessibleInterface(root), problems);
    return problems;
}

bool AccessibilityWalk::performDefaultAction(QWidget* control) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
    const QString action = interface ? defaultAction(interface) : QString();
    if (action.isEmpty())
        return false;
    interface->actionInterface()->doAction(action);
    return true;
}

QString AccessibilityWalk::nameOf(QWidget* control) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
    return interface ? interface->text(QAccessible::Name) : QString();
}
