#pragma once
// What every SearchableTable shows, by labels and row indexes: optional filter chips ("Todos" / "All" first), the
// search box, the table or the empty text, and the page controls while there is more than one page. The search
// text and the selected chip live here, across new rows and new pages.
//
// By keyboard: Down in the search box moves to the first row, where the arrows move and Enter taps; Escape, or Up
// from the first row, goes back to the search box with its text selected, so that typing starts a new search.

#include "models/dto/pagination_info.h"
#include "ui/components/tables/table_data_view.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>

class AppSearchBar;
class PaginationControls;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

class SearchableTableBase : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchableTableBase)

public:
    AppSearchBar* searchBar() const { return m_searchBar; }
    TableDataView* dataView() const { return m_dataView; }
    PaginationControls* paginationControls() const { return m_pagination; }
    QLabel* emptyLabel() const { return m_empty; }
    // The length message shows instead of everything else.
    bool showsColumnMismatch() const;
    bool showsEmptyText() const;

    QString searchText() const;
    // Puts a text back into the search box (a table built anew for a new page) without searching.
    void setSearchText(const QString& text);
    std::optional<int> selectedChip() const { return m_selectedChip; }
    // None selects "Todos" / "All".
    void selectChip(std::optional<int> index);
    // The chip buttons, "Todos" / "All" first; empty when there are no filter chips.
    QList<QPushButton*> chips() const { return m_chips; }

protected:
    explicit SearchableTableBase(QWidget* parent);

    void setSearchHint(const QString& hint);
    void setEmptyText(const QString& text);
    // No chip row at all for an empty list.
    void setChipLabels(const QStringList& labels);
    void showColumnMismatch();
    void showRows(const QStringList& columnLabels, const std::optional<QString>& trailingLabel, int count,
                  TableDataView::CellText cellText, TableDataView::TrailingBuilder trailing);
    void showPagination(const std::optional<PaginationInfo>& pagination);

    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void searchChanged(const std::optional<QString>& query) = 0;
    virtual void chipChanged() = 0;
    virtual void pageChanged(std::int64_t page) = 0;

private:
    void refreshChips();
    // True when the key moved the focus between the search box and the rows.
    bool moveFocus(QObject* watched, int key);

    QStackedWidget* m_frame;
    QWidget* m_main;
    QLabel* m_mismatch;
    QScrollArea* m_chipScroll;
    QWidget* m_chipRow = nullptr;
    QList<QPushButton*> m_chips;
    AppSearchBar* m_searchBar;
    QStackedWidget* m_body;
    TableDataView* m_dataView;
    QLabel* m_empty;
    PaginationControls* m_pagination;
    std::optional<int> m_selectedChip;
    QStringList m_columnLabels;
    std::optional<QString> m_trailingLabel;
};
