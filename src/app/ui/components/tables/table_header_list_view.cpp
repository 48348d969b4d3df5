#include "ui/components/tables/table_header_list_view.h"

#include "ui/components/tables/table_header_row.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TableHeaderListView::TableHeaderListView(const QStringList& labels, const QList<int>& flexWeights, int maxHeight,
                                         QWidget* parent)
    : QWidget(parent), m_maxHeight(maxHeight), m_header(new TableHeaderRow(labels, flexWeights, this)),
      m_scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("tableHeaderListView"));
    m_scroll->setObjectName(QStringLiteral("tableHeaderListRows"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_scroll);
    setMaximumHeight(m_maxHeight);
    setRows(0, {});
}

void TableHeaderListView::setRows(int count, const RowBuilder& builder) {
    m_rowCount = count;
    m_rows = new QWidget;
    auto* list = new QVBoxLayout(m_rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (int index = 0; index < count && builder; ++index) {
        if (QWidget* row = builder(index))
            list->addWidget(row);
    }
    list->addStretch(1);
    // Deleted later: a row's own button may have asked for this change.
    if (QWidget* previous = m_scroll->takeWidget())
        previous->deleteLater();
    m_scroll->setWidget(m_rows);
    fitHeight();
}

void TableHeaderListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        fitHeight();
}

void TableHeaderListView::fitHeight() {
    // As tall as the rows need, up to the maximum; beyond it the rows scroll.
    const int rowsHeight = m_rows->layout()->heightForWidth(std::max(1, m_scroll->viewport()->width()));
    const int wanted = rowsHeight > 0 ? rowsHeight : m_rows->sizeHint().height();
    const int room = std::max(0, m_maxHeight - m_header->sizeHint().height());
    m_scroll->setFixedHeight(std::min(wanted, room));
}
