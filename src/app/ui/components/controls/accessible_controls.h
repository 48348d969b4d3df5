#pragma once
// How our controls meet screen readers and the keyboard, installed once per application (AppTheme::apply does):
// - a checkable button that stands for a choice (a list entry, a filter chip) is announced as a radio button with
//   its checked state, and its one action, "Press", chooses it as a click does (Qt's own "Toggle" only flips its
//   mark, so a screen-reader user could not choose it);
// - a tappable card is a button whose "Press" taps it;
// - Enter presses the focused button, as Space does (check boxes and radio buttons keep Enter for their form).

#include <QAccessibleWidget>

class QApplication;

class AccessibleControls final {
public:
    AccessibleControls() = delete;

    static void install(QApplication& application);
    // What the accessibility layer asks for `object`; nullptr leaves it to Qt.
    static QAccessibleInterface* interfaceFor(const QString& className, QObject* object);
};
