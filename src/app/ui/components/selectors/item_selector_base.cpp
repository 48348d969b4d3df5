/*
 * Holds the last labels, selected index and interactivity passed to showEntries. It draws them
 * into a combo box built once in the constructor, or into a list widget rebuilt from scratch each
 * time the labels, title or empty text change. Indexes go back to the subclass through entryTapped
 * for list rows and entryChosen for the drop-down.
 */
#include "ui/components/selectors/item_selector_base.h"

#include "ui/components/selectors/item_selector_row.h"
#include "ui/theme/app_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ItemSelectorBase::ItemSelectorBase(ItemSelectorMode mode, QWidget* parent)
    : QWidget(parent), m_mode(mode), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("itemSelector"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Only drop-down mode has a combo box; in list mode the list first appears on showEntries,
    // setTitle or setEmptyText.
    if (m_mode == ItemSelectorMode::dropdown) {
        m_dropdown = new QComboBox(this);
        m_dropdown->setObjectName(QStringLiteral("itemSelectorDropdown"));
        m_dropdown->setMinimumHeight(AppTheme::buttonHeight);
        m_layout->addWidget(m_dropdown);
        // activated fires for a person's choice, not for setCurrentIndex in showEntries.
        connect(m_dropdown, &QComboBox::activated, this, [this](int index) { entryChosen(index); });
    }
}

void ItemSelectorBase::setTitle(const std::optional<QString>& title) {
    m_title = title;
    rebuildList();
}

void ItemSelectorBase::setEmptyText(const std::optional<QString>& emptyText) {
    m_emptyText = emptyText;
    rebuildList();
}

void ItemSelectorBase::setAccessibleLabel(const QString& label) {
    if (m_dropdown)
        m_dropdown->setAccessibleName(label);
}

QList<ItemSelectorRow*> ItemSelectorBase::rows() const {
    // Drop-down mode has no list, so the result is empty there.
    return m_list ? m_list->findChildren<ItemSelectorRow*>() : QList<ItemSelectorRow*>();
}

void ItemSelectorBase::showEntries(const QStringList& labels, std::optional<int> selected, bool interactive) {
    m_labels = labels;
    m_selected = selected;
    m_interactive = interactive;
    if (m_dropdown) {
        // Signals stay blocked while the items are replaced, so refilling reports no change.
        const QSignalBlocker quiet(m_dropdown);
        m_dropdown->clear();
        m_dropdown->addItems(labels);
        m_dropdown->setCurrentIndex(selected.value_or(-1));
        // With one entry, or none, there is nothing to switch to.
        m_dropdown->setEnabled(labels.size() >= 2);
        return;
    }
    rebuildList();
}

void ItemSelectorBase::rebuildList() {
    if (m_mode != ItemSelectorMode::list)
        return;
    // The entry that had the keyboard focus keeps it in the new list (a language chosen by keyboard relabels
    // every entry).
    std::optional<int> focusedRow;
    // Deleted later: the row whose tap led here may still be running.
    if (m_list) {
        const QList<ItemSelectorRow*> rows = m_list->findChildren<ItemSelectorRow*>();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i)->hasFocus())
                focusedRow = static_cast<int>(i);
        m_list->hide();
        m_list->deleteLater();
    }
    m_empty = nullptr;
    m_list = new QWidget(this);
    auto* column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing);
    if (m_title) {
        auto* title = new QLabel(*m_title, m_list);
        title->setObjectName(QStringLiteral("itemSelectorTitle"));
        title->setFont(AppTheme::defaultTheme().font(AppTextStyle::headlineMedium));
        column->addWidget(title);
    }
    if (m_labels.isEmpty() && m_emptyText) {
        m_empty = new QLabel(*m_emptyText, m_list);
        m_empty->setObjectName(QStringLiteral("itemSelectorEmpty"));
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setWordWrap(true);
        column->addWidget(m_empty, 1);
    }
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        // Only the row whose index equals the selected index is checked; with no selection none
        // is.
        auto* row = new ItemSelectorRow(m_labels.at(i), m_selected == i, m_interactive, m_list);
        row->setObjectName(QStringLiteral("itemSelectorRow"));
        if (m_interactive)
            connect(row, &QAbstractButton::clicked, this, [this, index = static_cast<int>(i)] { entryTapped(index); });
        column->addWidget(row);
    }
    // The stretch keeps the rows at the top when the list is taller than they need.
    column->addStretch(1);
    m_layout->addWidget(m_list);
    m_list->show();
    if (focusedRow)
        if (ItemSelectorRow* row = m_list->findChildren<ItemSelectorRow*>().value(*focusedRow))
            row->setFocus(Qt::OtherFocusReason);
}
