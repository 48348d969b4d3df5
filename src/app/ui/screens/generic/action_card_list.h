#pragma once
// The actions of a section's home screen as square cards, left to right and wrapping, 16 apart, in a vertically
// scrolling area. A card's side is a quarter of the window height.

#include "ui/screens/generic/app_action.h"

#include <QList>
#include <QScrollArea>

class ActionCard;

class ActionCardList final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActionCardList)

public:
    explicit ActionCardList(const QList<AppAction>& actions, QWidget* parent = nullptr);

    const QList<ActionCard*>& cards() const { return m_cards; }
    // The list inside the margins of a section's other screens, as a home screen's content.
    QWidget* inSectionMargins();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();

    QWidget* m_canvas;
    QList<ActionCard*> m_cards;
};
