#pragma once
// A fetch screen over a paged list: loads one page at a time (page 1 on every (re)load), keeps the page's items,
// its page information and the rows left by the text filter. Loading a page resets the filter; a page that does
// not arrive leaves the previous one shown.

#include "models/dto/paginated_response.h"
#include "models/dto/pagination_info.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <optional>

template <typename T> class PaginatedFetchScreen : public FetchScreen {
public:
    using FetchScreen::FetchScreen;

    const QList<T>& items() const { return m_items; }
    const QList<T>& filteredItems() const { return m_filteredItems; }
    const std::optional<PaginationInfo>& pagination() const { return m_pagination; }
    std::int64_t currentPage() const { return m_currentPage; }

    QCoro::Task<> loadPaginatedData(bool resetPage = false) {
        if (resetPage)
            m_currentPage = 1;
        return fetchData([this] { return fetchCurrentPage(); });
    }

    // What the table's page controls call.
    void onPageChanged(std::int64_t page) {
        m_currentPage = page;
        loadPaginatedData();
    }

    // Keeps the rows whose searchPredicate holds for the query in lower case (not trimmed); all rows without a
    // query or with an empty one.
    void applyFilter(const std::optional<QString>& query) {
        setScreenState([this, &query] {
            if (!query || query->isEmpty()) {
                m_filteredItems = m_items;
                return;
            }
            const QString lowered = query->toLower();
            m_filteredItems.clear();
            for (const T& item : m_items)
                if (searchPredicate(item, lowered))
                    m_filteredItems.append(item);
        });
    }

protected:
    virtual QCoro::Task<std::optional<PaginatedResponse<T>>> fetchPage(std::int64_t page) = 0;
    virtual bool searchPredicate(const T& item, const QString& loweredQuery) const = 0;

    QCoro::Task<> fetchCallback() final {
        m_currentPage = 1;
        return fetchCurrentPage();
    }

private:
    QCoro::Task<> fetchCurrentPage() {
        const QPointer<QObject> self(this);
        std::optional<PaginatedResponse<T>> page = co_await fetchPage(m_currentPage);
        if (!self || !page)
            co_return;
        setScreenState([this, &page] {
            m_items = std::move(page->data);
            m_pagination = page->pagination;
            m_filteredItems = m_items;
        });
    }

    QList<T> m_items;
    QList<T> m_filteredItems;
    std::optional<PaginationInfo> m_pagination;
    std::int64_t m_currentPage = 1;
};
