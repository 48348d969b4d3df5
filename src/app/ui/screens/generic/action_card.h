#pragma once
// One large square action: its icon in the primary colour above its label, on a card that runs the action when
// tapped (or activated from the keyboard).

#include "ui/screens/generic/app_action.h"

#include <QWidget>

class ActionCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActionCard)

public:
    explicit ActionCard(AppAction action, QWidget* parent = nullptr);

    const AppAction& action() const { return m_action; }
    void setSide(int side);

private:
    AppAction m_action;
};
