#include "ui/components/tables/searchable_table_base.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/controls/filter_chip.h"
#include "ui/components/tables/pagination_controls.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* centredText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    return label;
}

} // namespace

SearchableTableBase::SearchableTableBase(QWidget* parent)
    : QWidget(parent), m_frame(new QStackedWidget(this)), m_main(new QWidget), m_mismatch(centredText(nullptr)),
      m_chipScroll(new QScrollArea(m_main)), m_searchBar(new AppSearchBar(m_main)), m_body(new QStackedWidget(m_main)),
      m_dataView(new TableDataView), m_empty(centredText(nullptr)), m_pagination(new PaginationControls(m_main)) {
    setObjectName(QStringLiteral("searchableTable"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_mismatch->setObjectName(QStringLiteral("searchableTableMismatch"));
    m_mismatch->setText(texts.tableColumnsMismatch());
    m_empty->setObjectName(QStringLiteral("searchableTableEmpty"));
    m_empty->setStyleSheet(AppTheme::colourStyle(AppTheme::secondaryText));

    m_chipScroll->setObjectName(QStringLiteral("searchableTableChips"));
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    m_chipScroll->setWidgetResizable(true);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setFixedHeight(FilterChip::height + AppTheme::spacing);
    m_chipScroll->hide();

    m_searchBar->setObjectName(QStringLiteral("searchableTableSearch"));
    m_searchBar->setLabel(texts.searchLabel());
    m_searchBar->setOnChanged([this](const QString& text) { searchChanged(text); });
    m_searchBar->setOnClear([this] { searchChanged(std::nullopt); });
    m_searchBar->input()->installEventFilter(this);
    m_dataView->installEventFilter(this);

    m_body->addWidget(m_dataView);
    m_body->addWidget(m_empty);
    m_pagination->hide();
    m_pagination->setOnPageChanged([this](std::int64_t page) { pageChanged(page); });

    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing * 3 / 2);
    column->addWidget(m_chipScroll);
    column->addWidget(m_searchBar);
    column->addWidget(m_body, 1);
    column->addWidget(m_pagination);

    m_frame->addWidget(m_main);
    m_frame->addWidget(m_mismatch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

bool SearchableTableBase::showsColumnMismatch() const {
    return m_frame->currentWidget() == m_mismatch;
}

bool SearchableTableBase::showsEmptyText() const {
    return !showsColumnMismatch() && m_body->currentWidget() == m_empty;
}

QString SearchableTableBase::searchText() const {
    return m_searchBar->text();
}

void SearchableTableBase::setSearchText(const QString& text) {
    m_searchBar->setText(text);
}

void SearchableTableBase::selectChip(std::optional<int> index) {
    m_selectedChip = index;
    refreshChips();
    chipChanged();
}

void SearchableTableBase::setSearchHint(const QString& hint) {
    m_searchBar->setHint(hint);
}

void SearchableTableBase::setEmptyText(const QString& text) {
    m_empty->setText(text);
}

void SearchableTableBase::setChipLabels(const QStringList& labels) {
    if (m_chipRow) {
        m_chipRow->hide();
        m_chipRow->deleteLater();
    }
    m_chips.clear();
    m_chipRow = nullptr;
    m_chipScroll->setVisible(!labels.isEmpty());
    if (labels.isEmpty()) {
        m_selectedChip.reset();
        return;
    }
    if (m_selectedChip && *m_selectedChip >= labels.size())
        m_selectedChip.reset();
    // Taken out before the new row goes in; the old one is deleted later, as a chip's press may have led here.
    m_chipScroll->takeWidget();
    m_chipRow = new QWidget;
    auto* row = new QHBoxLayout(m_chipRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::spacing);
    QStringList all{AppLocalizationsResolver::current().tableFilterAll()};
    all.append(labels);
    for (qsizetype i = 0; i < all.size(); ++i) {
        auto* chip = new FilterChip(all.at(i), m_chipRow);
        chip->setObjectName(QStringLiteral("searchableTableChip"));
        const std::optional<int> filter = i == 0 ? std::nullopt : std::optional<int>(static_cast<int>(i - 1));
        connect(chip, &QPushButton::clicked, this, [this, filter] { selectChip(filter); });
        row->addWidget(chip);
        m_chips.append(chip);
    }
    row->addStretch(1);
    m_chipScroll->setWidget(m_chipRow);
    refreshChips();
}

void SearchableTableBase::showColumnMismatch() {
    m_frame->setCurrentWidget(m_mismatch);
}

void SearchableTableBase::showRows(const QStringList& columnLabels, const std::optional<QString>& trailingLabel,
                                   int count, TableDataView::CellText cellText,
                                   TableDataView::TrailingBuilder trailing) {
    m_frame->setCurrentWidget(m_main);
    if (count == 0) {
        m_dataView->setRows(0, {});
        m_body->setCurrentWidget(m_empty);
        return;
    }
    if (columnLabels != m_columnLabels || trailingLabel != m_trailingLabel) {
        m_columnLabels = columnLabels;
        m_trailingLabel = trailingLabel;
        m_dataView->setColumns(columnLabels, trailingLabel);
        // The table is named by what its header shows.
        QStringList shown = columnLabels;
        if (trailingLabel && !trailingLabel->isEmpty())
            shown.append(*trailingLabel);
        m_dataView->setAccessibleName(shown.join(QStringLiteral(", ")));
    }
    m_dataView->setRows(count, std::move(cellText), std::move(trailing));
    m_body->setCurrentWidget(m_dataView);
}

void SearchableTableBase::showPagination(const std::optional<PaginationInfo>& pagination) {
    const bool shown = pagination && pagination->totalPages > 1;
    if (shown && m_pagination->pagination() != *pagination)
        m_pagination->setPagination(*pagination);
    m_pagination->setVisible(shown);
}

bool SearchableTableBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && moveFocus(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool SearchableTableBase::moveFocus(QObject* watched, int key) {
    if (watched == m_searchBar->input()) {
        if (key != Qt::Key_Down || m_body->currentWidget() != m_dataView || m_dataView->rows() == 0)
            return false;
        m_dataView->focusRow(0);
        return true;
    }
    const bool leaves = key == Qt::Key_Escape || (key == Qt::Key_Up && m_dataView->currentIndex().row() <= 0);
    if (watched != m_dataView || !leaves)
        return false;
    m_searchBar->input()->setFocus(Qt::OtherFocusReason);
    m_searchBar->input()->selectAll();
    return true;
}

void SearchableTableBase::refreshChips() {
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const bool selected = i == 0 ? !m_selectedChip : m_selectedChip == i - 1;
        m_chips.at(i)->setChecked(selected);
    }
}
