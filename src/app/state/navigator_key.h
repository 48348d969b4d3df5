#pragma once
// Names one section's navigation stack for as long as NavigationState lives. The stack built for the section
// attaches itself; whoever holds the key reaches the stack, or nothing while none is built.

#include <QObject>
#include <QPointer>

class NavigatorKey final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigatorKey)

public:
    explicit NavigatorKey(QObject* parent = nullptr) : QObject(parent) {}

    void attach(QObject* navigator) { m_navigator = navigator; }
    // Only the navigator still attached detaches; a newer one built for the same key stays.
    void detach(const QObject* navigator) {
        if (m_navigator == navigator)
            m_navigator = nullptr;
    }
    QObject* navigator() const { return m_navigator; }

private:
    QPointer<QObject> m_navigator;
};
