#pragma once
// A single choice over records of type T, as a list with a check mark (workshops, languages) or as a drop-down
// (inventories). It shows what it is given; the owner decides what a tap or a choice changes and passes the new
// selection back.

#include "ui/components/selectors/item_selector_base.h"

#include <QList>

#include <concepts>
#include <functional>
#include <optional>

#include <qcorotask.h>

template <typename T> class ItemSelector final : public ItemSelectorBase {
public:
    using Label = std::function<QString(const T&)>;
    using Equality = std::function<bool(const T&, const T&)>;
    using OnItemTap = std::function<QCoro::Task<>(T)>;
    using OnChanged = std::function<void(std::optional<T>)>;

    ItemSelector(ItemSelectorMode mode, Label label, QWidget* parent = nullptr)
        : ItemSelectorBase(mode, parent), m_label(std::move(label)) {
        if constexpr (std::equality_comparable<T>)
            m_equality = [](const T& a, const T& b) { return a == b; };
    }

    void setItems(QList<T> items, std::optional<T> selected) {
        m_items = std::move(items);
        m_selected = std::move(selected);
        refresh();
    }
    // Which item is the selected one; ordinary equality by default.
    void setEquality(Equality equality) {
        m_equality = std::move(equality);
        refresh();
    }
    // List mode: rows react to taps only with this callback. It is started, not awaited; its captures live as long
    // as this selector, so a callback that may outlive it should capture nothing but a QPointer.
    void setOnItemTap(OnItemTap onItemTap) {
        m_onItemTap = std::move(onItemTap);
        refresh();
    }
    // Drop-down mode.
    void setOnChanged(OnChanged onChanged) { m_onChanged = std::move(onChanged); }

    const QList<T>& items() const { return m_items; }
    const std::optional<T>& selectedItem() const { return m_selected; }

private:
    void refresh() {
        QStringList labels;
        std::optional<int> selectedIndex;
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            labels.append(m_label(m_items.at(i)));
            if (!selectedIndex && m_selected && m_equality && m_equality(m_items.at(i), *m_selected))
                selectedIndex = static_cast<int>(i);
        }
        showEntries(labels, selectedIndex, static_cast<bool>(m_onItemTap));
    }

    void entryTapped(int index) override {
        // Called through the member: a coroutine lambda's captures live in it while the task runs.
        if (m_onItemTap && index >= 0 && index < m_items.size())
            m_onItemTap(m_items.at(index));
    }

    void entryChosen(int index) override {
        const OnChanged onChanged = m_onChanged;
        if (onChanged)
            onChanged(index >= 0 && index < m_items.size() ? std::optional<T>(m_items.at(index)) : std::nullopt);
    }

    Label m_label;
    Equality m_equality;
    OnItemTap m_onItemTap;
    OnChanged m_onChanged;
    QList<T> m_items;
    std::optional<T> m_selected;
};
