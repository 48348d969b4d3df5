#pragma once
// The card at the end of a pending list that opens the form for a new entry: only a plus icon, named "Añadir" /
// "Add" for screen readers and keyboard users.

#include <QWidget>

#include <functional>

class AppCard;

class AddItemCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddItemCard)

public:
    explicit AddItemCard(std::function<void()> onAdd, QWidget* parent = nullptr);

    AppCard* card() const { return m_card; }

private:
    AppCard* m_card;
};
