#pragma once
// A fetch screen over a paged list: loads one page at a time (page 1 on every (re)load, after beforeFirstPage()),
// keeps the page's items, its page information and the rows left by the text filter. A page that does not arrive
// leaves the previous one shown, and only the answer to the latest request is shown (an older page that answers
// late is dropped).
//
// The search box searches the whole list on the backend: every keystroke filters the loaded page at once, and once
// the typing pauses (searchDelay) page 1 of the backend's search replaces it. A keystroke overtakes every answer on
// its way, so rows found for an older text never replace newer ones; paging and reloads keep the text.
//
// Its content is one SearchableTable for the screen's life (made by buildTable(), placed by buildPageContent()):
// every state change feeds it the filtered rows and the page information, so the search text, the focus and the
// chosen chip stay across keystrokes and page loads. Once shown, the table stays through later loads and failures
// (a failure is reported by the message bar).

#include "models/dto/paginated_response.h"
#include "models/dto/pagination_info.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/generic/fetch_screen.h"
#include "utils/helpers/search_text.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>

template <typename T> class PaginatedFetchScreen : public FetchScreen {
public:
    // Long enough for a word typed at speed to go as one search, short enough to feel immediate.
    static constexpr std::chrono::milliseconds searchDelay{250};

    explicit PaginatedFetchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr)
        : FetchScreen(std::move(args), parent) {
        m_searchTimer.setSingleShot(true);
        m_searchTimer.setInterval(searchDelay);
        QObject::connect(&m_searchTimer, &QTimer::timeout, this, [this] { loadPaginatedData(true); });
    }

    const QList<T>& items() const { return m_items; }
    const QList<T>& filteredItems() const { return m_filteredItems; }
    const std::optional<PaginationInfo>& pagination() const { return m_pagination; }
    std::int64_t currentPage() const { return m_currentPage; }
    // The text the backend is searched with (as typed; empty for the whole list).
    const QString& searchQuery() const { return m_query; }
    // The screen's table once the content has been shown, else nullptr.
    SearchableTable<T>* table() const { return m_table; }

    QCoro::Task<> loadPaginatedData(bool resetPage = false) {
        m_searchTimer.stop();
        if (resetPage)
            m_currentPage = 1;
        return fetchData([this] { return fetchCurrentPage(); });
    }

    // What the table's page controls call.
    void onPageChanged(std::int64_t page) {
        m_currentPage = page;
        loadPaginatedData();
    }

    // What the search box calls on every edit: keeps the loaded rows whose searchPredicate holds for the folded
    // query (not trimmed; all rows without a query or with an empty one), and asks the backend for the query's first
    // page once the typing pauses.
    void applyFilter(const std::optional<QString>& query) {
        setScreenState([this, &query] {
            if (!query || query->isEmpty()) {
                m_filteredItems = m_items;
                return;
            }
            const QString folded = SearchText::fold(*query);
            m_filteredItems.clear();
            for (const T& item : m_items)
                if (searchPredicate(item, folded))
                    m_filteredItems.append(item);
        });
        m_query = query.value_or(QString());
        // What is on its way was asked for with an older text.
        ++m_lastRequest;
        m_searchTimer.start();
    }

protected:
    // The page of the list, narrowed to what `search` finds when it is not blank.
    virtual QCoro::Task<std::optional<PaginatedResponse<T>>> fetchPage(std::int64_t page, QString search) = 0;
    // (row, folded query) -> whether the loaded row stays while the backend's search is on its way.
    virtual bool searchPredicate(const T& item, const QString& foldedQuery) const = 0;
    // The table with its columns, search hint, empty text, chips and row taps; made once. Its rows, page
    // information, search and page callbacks are the screen's business.
    virtual SearchableTable<T>* buildTable() = 0;
    // What the content shows around the table (a header above it, say); the table alone by default.
    virtual QWidget* buildPageContent(SearchableTable<T>* table) { return table; }
    // Runs before the first page of every load (copying the workshop in use, loading the chips' names). A failure
    // fails the load; the page is then not asked for.
    virtual QCoro::Task<> beforeFirstPage() { co_return; }

    QCoro::Task<> fetchCallback() final {
        const QPointer<QObject> self(this);
        // A reload overtakes every page asked for before it.
        ++m_lastRequest;
        m_currentPage = 1;
        co_await beforeFirstPage();
        if (!self)
            co_return;
        co_await fetchCurrentPage();
    }
    bool keepsContent() const final { return true; }
    QWidget* buildScreenContent() final {
        m_table = buildTable();
        m_table->setOnSearch([this](const std::optional<QString>& query) { applyFilter(query); });
        m_table->setOnPageChanged([this](std::int64_t page) { onPageChanged(page); });
        QWidget* content = buildPageContent(m_table);
        feedTable();
        return content;
    }
    // A state change: the table gets the rows and page information of now. A screen that shows more around the
    // table refreshes it here too, and calls this.
    void refreshScreenContent() override { feedTable(); }

private:
    QCoro::Task<> fetchCurrentPage() {
        const QPointer<QObject> self(this);
        const std::uint64_t request = ++m_lastRequest;
        std::optional<PaginatedResponse<T>> page = co_await fetchPage(m_currentPage, m_query);
        if (!self || !page || request != m_lastRequest)
            co_return;
        setScreenState([this, &page] {
            m_items = std::move(page->data);
            m_pagination = page->pagination;
            m_filteredItems = m_items;
        });
    }

    void feedTable() {
        if (!m_table)
            return;
        m_table->setItems(m_filteredItems);
        m_table->setPagination(m_pagination);
    }

    QList<T> m_items;
    QList<T> m_filteredItems;
    std::optional<PaginationInfo> m_pagination;
    std::int64_t m_currentPage = 1;
    // Counts the requests for a page or a reload, and the edits of the search text; an answer to any but the latest
    // request, or asked for before the latest edit, is dropped.
    std::uint64_t m_lastRequest = 0;
    QString m_query;
    QTimer m_searchTimer;
    QPointer<SearchableTable<T>> m_table;
};
