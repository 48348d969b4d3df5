#pragma once
// A pending list: one card per entry from the item builder, an add card at the end, and a full-width confirm
// button below that is enabled only while the list holds entries.

#include <QWidget>

#include <functional>

class AppButton;
class QScrollArea;

class GenericItemCardList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GenericItemCardList)

public:
    // (index, on edit, on remove) -> the entry's card; on edit and on remove call back with that index.
    using ItemBuilder =
        std::function<QWidget*(int index, std::function<void()> onEdit, std::function<void()> onRemove)>;

    explicit GenericItemCardList(QWidget* parent = nullptr);

    // Rebuilds the cards for `count` entries.
    void setItems(int count, ItemBuilder builder);
    void setOnAdd(std::function<void()> onAdd);
    void setOnConfirm(std::function<void()> onConfirm);
    void setConfirmLabel(const QString& label);
    void setOnEdit(std::function<void(int)> onEdit);
    void setOnRemove(std::function<void(int)> onRemove);

    int count() const { return m_count; }
    AppButton* confirmButton() const { return m_confirm; }

private:
    void rebuild();
    void refreshConfirm();
    void call(const std::function<void(int)>& callback, int index);

    int m_count = 0;
    ItemBuilder m_builder;
    std::function<void()> m_onAdd;
    std::function<void()> m_onConfirm;
    std::function<void(int)> m_onEdit;
    std::function<void(int)> m_onRemove;
    QScrollArea* m_scroll;
    AppButton* m_confirm;
};
