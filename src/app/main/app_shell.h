#pragma once
// The view shown while a user is signed in. For now an empty frame; the navigation shell with its sections
// grows here.

#include <QFrame>

class AppShell final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppShell)

public:
    explicit AppShell(QWidget* parent = nullptr);
};
