#pragma once
// Walks the accessible tree of a widget as a screen reader sees it (QAccessibleInterface, visible objects only) and
// reports every control a person could not use that way: a control in the Tab chain or with an action but without
// a name, and an activatable control (a button, a tappable card, anything with a "Press" action) whose default
// action is not "Press", so that performing it would not do what a click does (Qt's "Toggle" on a list entry only
// flips its mark; "SetFocus" only moves the focus). Check boxes and radio buttons toggle a value: for them "Toggle"
// is the click.
//
//     QCOMPARE(AccessibilityWalk::problems(&window), QStringList{});

#include <QStringList>

class QWidget;

class AccessibilityWalk final {
public:
    AccessibilityWalk() = delete;

    // One line per problem under `root`, naming the control; empty when there is none.
    static QStringList problems(QWidget* root);
    // Performs the default accessible action of `control`, as a screen reader does; false when it has none.
    static bool performDefaultAction(QWidget* control);
    // The accessible name of `control`.
    static QString nameOf(QWidget* control);
};
