#pragma once
// A pending list: one card per entry from the item builder, an add card at the end, and a full-width confirm
// button below that is enabled only while the list holds entries. A change of one entry changes its card alone
// (insertItem, updateItem, removeItem): the other cards, the focus and the scroll position stay.

#include <QList>
#include <QWidget>

#include <functional>

class AppButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class GenericItemCardList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GenericItemCardList)

public:
    // (index, on edit, on remove) -> the entry's card; on edit and on remove call back with the index the card's
    // entry has when they are called (entries before it may have gone meanwhile).
    using ItemBuilder =
        std::function<QWidget*(int index, std::function<void()> onEdit, std::function<void()> onRemove)>;

    explicit GenericItemCardList(QWidget* parent = nullptr);

    // Builds every card anew for `count` entries.
    void setItems(int count, ItemBuilder builder);
    // The card of the entry now at `index`, made by the builder: a new entry, or a new card for a changed one.
    void insertItem(int index);
    void updateItem(int index);
    // The card at `index` goes; a focus inside it moves to the card that takes its place (or the add card).
    void removeItem(int index);
    QWidget* cardAt(int index) const;
    // Where `card` (or the card holding it) stands now; -1 when it is none of the cards.
    int indexOfCard(const QWidget* card) const;
    QScrollArea* scrollArea() const { return m_scroll; }
    void setOnAdd(std::function<void()> onAdd);
    void setOnConfirm(std::function<void()> onConfirm);
    void setConfirmLabel(const QString& label);
    // Said above the add card while the list is empty: what the screen is for, so that two lists that look alike
    // are not mistaken for each other.
    void setEmptyHint(const QString& hint);
    void setOnEdit(std::function<void(int)> onEdit);
    void setOnRemove(std::function<void(int)> onRemove);

    int count() const { return m_count; }
    AppButton* confirmButton() const { return m_confirm; }
    QLabel* emptyHint() const { return m_hint; }

private:
    void rebuild();
    QWidget* makeCard(int index);
    void refreshConfirm();
    void callFor(const std::function<void(int)>& callback, const QWidget* card);

    int m_count = 0;
    QLabel* m_hint = nullptr;
    QList<QWidget*> m_cards;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_addCard = nullptr;
    ItemBuilder m_builder;
    std::function<void()> m_onAdd;
    std::function<void()> m_onConfirm;
    std::function<void(int)> m_onEdit;
    std::function<void(int)> m_onRemove;
    QScrollArea* m_scroll;
    AppButton* m_confirm;
};
