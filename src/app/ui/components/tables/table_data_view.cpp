#include "ui/components/tables/table_data_view.h"

#include "ui/components/tables/column_widths.h"
#include "ui/components/tables/table_data_model.h"
#include "ui/components/tables/table_row_delegate.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <numeric>

namespace {
constexpr int tableRowHeight = 44;
constexpr int headerHeight = 44;
// Left padding of header and cells, and the gap kept before the next column.
constexpr int headerPadding = 12;
constexpr int textGap = 12;
// Rows measured for the widths: a page, or as many of a long list as fill a screen or two.
constexpr int measuredRows = 50;

// What a column's header needs: its whole label on one line, or on two when it may wrap.
int headerWidth(const QFontMetrics& metrics, const QString& label, bool mayWrap) {
    int width = metrics.horizontalAdvance(label);
    if (mayWrap) {
        // The narrowest two lines the label breaks into at a space: a third line would need a taller header.
        const QStringList words = label.split(QLatin1Char(' '));
        for (qsizetype split = 1; split < words.size(); ++split) {
            const int first = metrics.horizontalAdvance(words.mid(0, split).join(QLatin1Char(' ')));
            const int second = metrics.horizontalAdvance(words.mid(split).join(QLatin1Char(' ')));
            width = std::min(width, std::max(first, second));
        }
    }
    return width + headerPadding + textGap;
}

int longestWordWidth(const QFontMetrics& metrics, const QString& label) {
    int width = 0;
    for (const QString& word : label.split(QLatin1Char(' ')))
        width = std::max(width, metrics.horizontalAdvance(word));
    return width + headerPadding + textGap;
}

int wrappedHeaderHeight(const QFontMetrics& metrics, const QString& label, int width) {
    const QRect text = metrics.boundingRect(
        QRect(0, 0, std::max(width - headerPadding - textGap / 2, 1), headerHeight * 4), Qt::TextWordWrap, label);
    return text.height() + 2 * AppTheme::spacing;
}

QColor blend(const QColor& base, const QColor& overlay) {
    const qreal a = overlay.alphaF();
    return QColor::fromRgbF(static_cast<float>(overlay.redF() * a + base.redF() * (1 - a)),
                            static_cast<float>(overlay.greenF() * a + base.greenF() * (1 - a)),
                            static_cast<float>(overlay.blueF() * a + base.blueF() * (1 - a)));
}
} // namespace

TableDataView::TableDataView(QWidget* parent) : QTableView(parent), m_model(new TableDataModel(this)) {
    setObjectName(QStringLiteral("tableDataView"));
    setModel(m_model);
    setItemDelegate(new TableRowDelegate([this](int row) { return rowColour(row); }, [this] { return rows(); }, this));
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    // Tab leaves the table; the arrows move between rows.
    setTabKeyNavigation(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(
        QStringLiteral("QTableView { background: %1; }"
                       "QHeaderView::section { background: %1; border: none; border-bottom: 1px solid %2;"
                       " padding-left: 12px; color: %3; }")
            .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::border), AppTheme::css(AppTheme::text)));
    verticalHeader()->hide();
    // Fixed heights: a new page or a keystroke never measures every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tableRowHeight);
    horizontalHeader()->setFixedHeight(headerHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TableDataView::setColumns(const QStringList& labels, const std::optional<QString>& trailingLabel) {
    m_model->setColumns(labels, trailingLabel);
    fitColumns();
}

void TableDataView::setRows(int count, CellText cellText, TrailingBuilder trailing) {
    m_model->setRows(count, std::move(cellText));
    if (m_hoveredRow && *m_hoveredRow >= count)
        m_hoveredRow.reset();
    if (m_pressedRow && *m_pressedRow >= count)
        m_pressedRow.reset();
    if (!trailing || !m_model->hasTrailingColumn()) {
        fitColumns();
        return;
    }
    const int column = m_model->trailingColumn();
    for (int row = 0; row < count; ++row) {
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, AppTheme::spacing, 0);
        layout->addStretch(1);
        if (QWidget* control = trailing(row))
            layout->addWidget(control);
        cell->setAttribute(Qt::WA_TranslucentBackground);
        setIndexWidget(m_model->index(row, column), cell);
    }
    fitColumns();
}

void TableDataView::setOnRowTap(std::function<void(int)> onRowTap) {
    m_onRowTap = std::move(onRowTap);
    viewport()->setCursor(m_onRowTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TableDataView::focusRow(int row) {
    const int before = currentIndex().row();
    setFocus(Qt::TabFocusReason);
    setCurrentIndex(m_model->index(row, 0));
    scrollTo(currentIndex());
    updateRow(before);
    updateRow(row);
}

int TableDataView::rows() const {
    return m_model->rowCount();
}

QColor TableDataView::rowColour(int row) const {
    const QColor base = QColor::fromRgba(row % 2 == 0 ? evenRowColour : AppTheme::surface);
    return isHighlighted(row) ? blend(base, AppTheme::withAlpha(AppTheme::primary, highlightAlpha)) : base;
}

QString TableDataView::cellText(int row, int column) const {
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

void TableDataView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void TableDataView::fitColumns() {
    const int labels = m_model->columnCount() - (m_model->hasTrailingColumn() ? 1 : 0);
    int available = viewport()->width();
    const QFontMetrics header(m_model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>());
    int headerLines = headerHeight;
    if (m_model->hasTrailingColumn()) {
        const int column = m_model->trailingColumn();
        const QString label = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const int trailing = std::max(sizeHintForColumn(column), longestWordWidth(header, label));
        horizontalHeader()->resizeSection(column, trailing);
        headerLines = std::max(headerLines, wrappedHeaderHeight(header, label, trailing));
        available -= trailing;
    }
    QStringList headerLabels;
    for (int column = 0; column < labels; ++column)
        headerLabels.append(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    // Headers on one line when everything fits so; otherwise they may wrap.
    QList<int> cells;
    QList<int> words;
    QList<int> oneLine;
    QList<int> wrapped;
    for (int column = 0; column < labels; ++column) {
        const QString& label = headerLabels.at(column);
        cells.append(cellsWidth(column));
        words.append(longestWordWidth(header, label));
        oneLine.append(std::max(cells.last(), headerWidth(header, label, false)));
        wrapped.append(std::max(cells.last(), headerWidth(header, label, true)));
    }
    const int oneLineTotal = std::accumulate(oneLine.cbegin(), oneLine.cend(), 0);
    // Too narrow even for wrapped headers: the rows' short texts (counts, prices) stay whole first, then the headers'
    // words.
    const QList<int> widths = oneLineTotal <= available ? ColumnWidths::share(oneLine, available)
                                                        : ColumnWidths::share(wrapped, available, {cells, words});
    for (int column = 0; column < labels; ++column) {
        horizontalHeader()->resizeSection(column, widths.at(column));
        headerLines = std::max(headerLines, wrappedHeaderHeight(header, headerLabels.at(column), widths.at(column)));
    }
    horizontalHeader()->setFixedHeight(headerLines);
}

int TableDataView::cellsWidth(int column) const {
    int width = 0;
    const int rowsMeasured = std::min(rows(), measuredRows);
    for (int row = 0; row < rowsMeasured; ++row)
        width = std::max(width, fontMetrics().horizontalAdvance(cellText(row, column)));
    return width + headerPadding + textGap;
}

void TableDataView::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    const int row = rowAt(event->position().toPoint().y());
    setHoveredRow(row < 0 ? std::nullopt : std::optional<int>(row));
}

void TableDataView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && row >= 0) {
        m_pressedRow = row;
        updateRow(row);
    }
}

void TableDataView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const std::optional<int> pressed = m_pressedRow;
    m_pressedRow.reset();
    updateRow(pressed);
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && pressed && *pressed == row)
        tap(row);
}

void TableDataView::leaveEvent(QEvent* event) {
    QTableView::leaveEvent(event);
    setHoveredRow(std::nullopt);
}

void TableDataView::keyPressEvent(QKeyEvent* event) {
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (activates && m_onRowTap && currentIndex().isValid()) {
        tap(currentIndex().row());
        return;
    }
    const int before = currentIndex().row();
    QTableView::keyPressEvent(event);
    if (currentIndex().row() != before) {
        updateRow(before);
        updateRow(currentIndex().row());
    }
}

void TableDataView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (!currentIndex().isValid() && rows() > 0)
        setCurrentIndex(m_model->index(0, 0));
    updateRow(currentIndex().row());
}

void TableDataView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    updateRow(currentIndex().row());
}

bool TableDataView::isHighlighted(int row) const {
    const bool keyboardCurrent = hasFocus() && currentIndex().isValid() && currentIndex().row() == row;
    return m_hoveredRow == row || m_pressedRow == row || keyboardCurrent;
}

void TableDataView::setHoveredRow(std::optional<int> row) {
    if (row == m_hoveredRow)
        return;
    const std::optional<int> previous = m_hoveredRow;
    m_hoveredRow = row;
    updateRow(previous);
    updateRow(row);
}

void TableDataView::updateRow(std::optional<int> row) {
    if (!row || *row < 0 || *row >= rows())
        return;
    const QRect first = visualRect(m_model->index(*row, 0));
    viewport()->update(QRect(0, first.top(), viewport()->width(), first.height()));
}

void TableDataView::tap(int row) {
    // The callback may navigate away and delete this table.
    const std::function<void(int)> onRowTap = m_onRowTap;
    if (onRowTap && row >= 0 && row < rows())
        onRowTap(row);
}
