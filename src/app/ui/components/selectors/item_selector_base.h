#pragma once
// What every ItemSelector shows, by labels and indexes: in list mode an optional title over one row per entry
// (the selected one checked) or the empty text; in drop-down mode an outlined drop-down that can be changed only
// when there are at least two entries. ItemSelector maps the indexes back to its items.

#include "ui/components/selectors/item_selector_mode.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class ItemSelectorRow;
class QComboBox;
class QLabel;
class QVBoxLayout;

class ItemSelectorBase : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemSelectorBase)

public:
    ItemSelectorMode mode() const { return m_mode; }
    // List mode: the title in the small headline style above the rows.
    void setTitle(const std::optional<QString>& title);
    // List mode: shown alone, centred, when there are no entries.
    void setEmptyText(const std::optional<QString>& emptyText);
    // An accessible name for the drop-down, which has no visible label of its own.
    void setAccessibleLabel(const QString& label);

    QComboBox* dropdown() const { return m_dropdown; }
    QList<ItemSelectorRow*> rows() const;
    QLabel* emptyLabel() const { return m_empty; }

protected:
    ItemSelectorBase(ItemSelectorMode mode, QWidget* parent);

    void showEntries(const QStringList& labels, std::optional<int> selected, bool interactive);
    // A list row was tapped (only for interactive rows).
    virtual void entryTapped(int index) = 0;
    // The person chose an entry of the drop-down.
    virtual void entryChosen(int index) = 0;

private:
    void rebuildList();

    ItemSelectorMode m_mode;
    std::optional<QString> m_title;
    std::optional<QString> m_emptyText;
    QStringList m_labels;
    std::optional<int> m_selected;
    bool m_interactive = false;
    QVBoxLayout* m_layout;
    QComboBox* m_dropdown = nullptr;
    QPointer<QWidget> m_list;
    QLabel* m_empty = nullptr;
};
