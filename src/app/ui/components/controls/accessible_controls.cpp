#include "ui/components/controls/accessible_controls.h"

#include "ui/components/cards/app_card.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace {

// Every button but those that toggle a value of a form (check boxes and radio buttons keep Qt's own).
bool isPressButton(const QObject* object) {
    return qobject_cast<const QAbstractButton*>(object) && !qobject_cast<const QCheckBox*>(object) &&
           !qobject_cast<const QRadioButton*>(object);
}

// A control whose default action is the press a click makes.
class PressableAccessible final : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
                text = button->text().remove(QLatin1Char('&'));
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
            state.checkable = button->isCheckable();
            state.checked = button->isChecked();
            state.pressed = button->isDown();
        }
        return state;
    }

    // Qt asks while the control is still being made (a font or style change), so what it is now decides: a card
    // may become tappable later, a button checkable (a choice among entries or chips).
    QAccessible::Role role() const override {
        if (const auto* card = qobject_cast<const AppCard*>(widget()))
            return card->isTappable() ? QAccessible::Button : QAccessible::Grouping;
        const auto* button = qobject_cast<const QAbstractButton*>(widget());
        return button && button->isCheckable() ? QAccessible::RadioButton : QAccessible::Button;
    }

    QStringList actionNames() const override {
        if (role() == QAccessible::Grouping)
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        if (auto* button = qobject_cast<QAbstractButton*>(widget()))
            button->click();
        else if (auto* card = qobject_cast<AppCard*>(widget()))
            card->tap();
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// Enter on a focused button presses it.
class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!enter || !button || key->isAutoRepeat() || qobject_cast<QCheckBox*>(watched) ||
            qobject_cast<QRadioButton*>(watched) || !button->isEnabled() || !button->hasFocus() ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        button->click();
        return true;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    return AccessibleControls::interfaceFor(className, object);
}

} // namespace

void AccessibleControls::install(QApplication& application) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(&factory);
    }
    // One filter per application object (tests make several in turn); it goes with its application.
    static QPointer<QApplication> filtered;
    if (filtered != &application) {
        filtered = &application;
        application.installEventFilter(new EnterPresses(&application));
    }
}

QAccessibleInterface* AccessibleControls::interfaceFor(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (isPressButton(object))
        return new PressableAccessible(widget, QAccessible::Button);
    if (qobject_cast<AppCard*>(object))
        return new PressableAccessible(widget, QAccessible::Button);
    return nullptr;
}
