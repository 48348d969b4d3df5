#pragma once
// The body of a searchable table: a header of bold labels over rows in alternating colours, a hovered, pressed or
// keyboard-current row tinted with the primary colour, an optional trailing control per row, and a tap callback.
// It takes the full width and scrolls vertically; each column is as wide as its texts need while there is room, and
// the widest give way first when there is not. Headers wrap onto a second line rather than being cut.

#include <QTableView>

#include <functional>
#include <optional>

class TableDataModel;

class TableDataView final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableDataView)

public:
    using CellText = std::function<QString(int row, int column)>;
    using TrailingBuilder = std::function<QWidget*(int row)>;

    static constexpr QRgb evenRowColour = 0xFFF5F5F5;
    static constexpr qreal highlightAlpha = 0.2;

    explicit TableDataView(QWidget* parent = nullptr);

    // A trailing label adds the column of the trailing controls under it.
    void setColumns(const QStringList& labels, const std::optional<QString>& trailingLabel);
    // Replaces the rows; texts are asked for when a row is shown (the trailing column's for screen readers). A
    // trailing builder needs the trailing column.
    void setRows(int count, CellText cellText, TrailingBuilder trailing = {});
    // Rows react to taps (and Enter) only with a callback.
    void setOnRowTap(std::function<void(int)> onRowTap);

    int rows() const;
    // Takes the focus with `row` as the keyboard's current row (highlighted; Enter taps it).
    void focusRow(int row);
    std::optional<int> hoveredRow() const { return m_hoveredRow; }
    // The row's base colour (light grey for the first, third, ... row), tinted when highlighted.
    QColor rowColour(int row) const;
    QString cellText(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Shares the width among the columns by what their header and their rows' texts need (ColumnWidths).
    void fitColumns();
    int cellsWidth(int column) const;
    bool isHighlighted(int row) const;
    void setHoveredRow(std::optional<int> row);
    void updateRow(std::optional<int> row);
    void tap(int row);

    TableDataModel* m_model;
    std::function<void(int)> m_onRowTap;
    std::optional<int> m_hoveredRow;
    std::optional<int> m_pressedRow;
};
