#pragma once
// The page controls under a paged table: previous, a window of page numbers around the current page (with the
// first and last page and "..." for the gaps), next. Every page button reloads its page, the current one too.

#include "models/dto/pagination_info.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QHBoxLayout;
class QPushButton;

class PaginationControls final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaginationControls)

public:
    explicit PaginationControls(QWidget* parent = nullptr);

    void setPagination(const PaginationInfo& pagination);
    const PaginationInfo& pagination() const { return m_pagination; }
    void setOnPageChanged(std::function<void(std::int64_t)> onPageChanged);

    // The first and last page number of the window around `current`: five pages where there are five.
    static std::pair<std::int64_t, std::int64_t> computePageRange(std::int64_t current, std::int64_t total);
    // What the row shows between the arrows, in order: page numbers, and none where "..." stands.
    static QList<std::optional<std::int64_t>> pageNumbers(std::int64_t current, std::int64_t total);

private:
    void rebuild();
    QPushButton* arrowButton(char32_t glyph, const QString& name, std::optional<std::int64_t> target);
    QPushButton* pageButton(std::int64_t page);
    void changePage(std::int64_t page);

    PaginationInfo m_pagination;
    std::function<void(std::int64_t)> m_onPageChanged;
    QWidget* m_row = nullptr;
};
