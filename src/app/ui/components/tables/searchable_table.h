#pragma once
// A table of records of type T with a search box, optional filter chips, tappable rows and page controls. The
// screen owns the rows: it passes its text-filtered page (setItems) and gets every keystroke back through on
// search; chips narrow those rows further here. Cell texts are made only for the rows on screen.
//
// Keep one table for the life of the content and feed it new rows; a table built anew for a new page can take the
// old search text and chip back (setSearchText, selectChip).

#include "ui/components/tables/searchable_table_base.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

template <typename T> struct SearchableTableFilterChip {
    QString label;
    std::function<bool(const T&)> predicate;
};

template <typename T> class SearchableTable final : public SearchableTableBase {
public:
    using Extractor = std::function<QString(const T&)>;
    using TrailingBuilder = std::function<QWidget*(const T&)>;

    // Columns and extractors must pair up; otherwise the table shows only the length message.
    SearchableTable(QStringList columnLabels, QList<Extractor> valueExtractors, QWidget* parent = nullptr)
        : SearchableTableBase(parent), m_columnLabels(std::move(columnLabels)),
          m_extractors(std::move(valueExtractors)) {
        refresh();
    }

    void setItems(QList<T> items) {
        m_items = std::move(items);
        refresh();
    }
    void setPagination(std::optional<PaginationInfo> pagination) {
        m_paginationInfo = std::move(pagination);
        refresh();
    }
    void setSearchHint(const QString& hint) { SearchableTableBase::setSearchHint(hint); }
    void setEmptyText(const QString& text) { SearchableTableBase::setEmptyText(text); }
    // Called with the search text on every edit, with none when the box is cleared.
    void setOnSearch(std::function<void(const std::optional<QString>&)> onSearch) { m_onSearch = std::move(onSearch); }
    // Rows react to taps only with a callback.
    void setOnRowTap(std::function<void(const T&)> onRowTap) {
        m_onRowTap = std::move(onRowTap);
        if (!m_onRowTap) {
            dataView()->setOnRowTap({});
            return;
        }
        dataView()->setOnRowTap([this](int row) {
            if (row >= m_rows.size())
                return;
            // Copies: the callback may navigate away and delete this table.
            const T item = m_rows.at(row);
            const std::function<void(const T&)> onRowTap = m_onRowTap;
            onRowTap(item);
        });
    }
    void setOnPageChanged(std::function<void(std::int64_t)> onPageChanged) {
        m_onPageChanged = std::move(onPageChanged);
    }
    // Adds a last column under `label` holding this control for every row; `text` is what a screen reader reads
    // of a row's control.
    void setTrailingColumn(QString label, Extractor text, TrailingBuilder trailing) {
        m_trailingLabel = std::move(label);
        m_trailingText = std::move(text);
        m_trailing = std::move(trailing);
        refresh();
    }
    void setFilterChips(QList<SearchableTableFilterChip<T>> chips) {
        m_chips = std::move(chips);
        QStringList labels;
        for (const SearchableTableFilterChip<T>& chip : m_chips)
            labels.append(chip.label);
        setChipLabels(labels);
        refresh();
    }

    // The rows on screen: the items, narrowed by the selected chip.
    const QList<T>& rows() const { return m_rows; }

private:
    void refresh() {
        if (m_columnLabels.size() != m_extractors.size()) {
            showColumnMismatch();
            return;
        }
        const std::optional<int> chip = selectedChip();
        if (chip && *chip < m_chips.size() && m_chips.at(*chip).predicate) {
            m_rows.clear();
            for (const T& item : std::as_const(m_items)) {
                if (m_chips.at(*chip).predicate(item))
                    m_rows.append(item);
            }
        } else {
            m_rows = m_items;
        }
        TableDataView::TrailingBuilder trailing;
        if (m_trailing)
            trailing = [this](int row) { return m_trailing(m_rows.at(row)); };
        showRows(
            m_columnLabels, m_trailing ? std::optional<QString>(m_trailingLabel) : std::nullopt,
            static_cast<int>(m_rows.size()),
            [this](int row, int column) {
                const T& item = m_rows.at(row);
                if (column < m_extractors.size())
                    return m_extractors.at(column)(item);
                return m_trailingText ? m_trailingText(item) : QString();
            },
            trailing);
        showPagination(m_paginationInfo);
    }

    void searchChanged(const std::optional<QString>& query) override {
        if (m_onSearch)
            m_onSearch(query);
    }
    void chipChanged() override { refresh(); }
    void pageChanged(std::int64_t page) override {
        if (m_onPageChanged)
            m_onPageChanged(page);
    }

    QStringList m_columnLabels;
    QList<Extractor> m_extractors;
    QList<T> m_items;
    QList<T> m_rows;
    std::optional<PaginationInfo> m_paginationInfo;
    QList<SearchableTableFilterChip<T>> m_chips;
    std::function<void(const std::optional<QString>&)> m_onSearch;
    std::function<void(const T&)> m_onRowTap;
    std::function<void(std::int64_t)> m_onPageChanged;
    QString m_trailingLabel;
    Extractor m_trailingText;
    TrailingBuilder m_trailing;
};
