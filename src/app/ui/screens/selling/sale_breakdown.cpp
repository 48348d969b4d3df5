/*
 * Shows the selected sale lines as cards under a fixed header, or an empty-cart view when there
 * are none; a stacked widget switches between the two. setLines matches the existing cards against
 * a new list of lines instead of rebuilding them all. Cards whose item is still there are kept and
 * updated if their line changed, new lines get new cards, and the cards of lines that are gone are
 * dropped. reveal scrolls to the card of one item. makeRow and dropRow are the only places that
 * create and remove cards.
 */
#include "ui/screens/selling/sale_breakdown.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kEmptyIconSize = 48;

QWidget* emptyState() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("saleBreakdownEmpty"));
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(LucideIcons::pixmap(LucideGlyph::shoppingCart, QColor::fromRgba(AppTheme::secondaryText),
                                        kEmptyIconSize, icon->devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget((new SellingLabel(AppLocalizationsResolver::current().sellingNoItemsSelected(),
                                        AppTextStyle::bodyLarge, QStringLiteral("noItemsSelected")))
                          ->coloured(QColor::fromRgba(AppTheme::secondaryText))
                          ->centred()
                          ->wrapped());
    column->addStretch(1);
    return view;
}

QWidget* headerRow() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("saleBreakdownHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 4, 8, 4);
    row->setSpacing(8);
    const auto cell = [](const QString& text) {
        return (new SellingLabel(text, AppTextStyle::bodySmall))->bold()->elided();
    };
    row->addWidget(cell(texts.sellingProduct()), 7);
    row->addWidget(cell(texts.sellingQty()), 3);
    row->addWidget(cell(texts.sellingSubtotal()), 2);
    // The stretch factors 7, 3 and 2 split the width among product, quantity and subtotal, and the
    // spacing leaves the remove column's width empty at the end.
    row->addSpacing(SaleItemCard::removeColumnWidth);
    return header;
}

} // namespace

SaleBreakdown::SaleBreakdown(SaleItemCard::OnRemove onRemove, SaleItemCard::OnQuantity onQuantity, QWidget* parent)
    : QWidget(parent), m_onRemove(std::move(onRemove)), m_onQuantity(std::move(onQuantity)),
      m_stack(new QStackedWidget(this)), m_empty(emptyState()), m_table(new QWidget), m_scroll(new QScrollArea),
      m_list(nullptr) {
    setObjectName(QStringLiteral("saleBreakdown"));
    auto* rowsBox = new QWidget;
    m_list = new QVBoxLayout(rowsBox);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // The stretch stays last: cards are inserted at their index in front of it, so they gather at
    // the top.
    m_list->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("saleBreakdownRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(rowsBox);
    auto* tableColumn = new QVBoxLayout(m_table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    tableColumn->addWidget(headerRow());
    tableColumn->addWidget(m_scroll, 1);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_table);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

bool SaleBreakdown::showsEmptyState() const {
    return m_stack->currentWidget() == m_empty;
}

void SaleBreakdown::setLines(const QList<SelectedInventoryItem>& lines, const std::optional<QString>& currency) {
    if (currency != m_currency) {
        // Every amount changes: start the rows afresh.
        m_currency = currency;
        for (SaleItemCard* row : m_rows)
            dropRow(row);
        m_rows.clear();
    }
    // Lines keep the order they were added in, so walking both lists in step finds what came, went or changed.
    for (int index = 0; index < lines.size(); ++index) {
        const SelectedInventoryItem& line = lines.at(index);
        // A card is dropped when its item no longer appears from this position on, and the test
        // repeats on the card that moves up. For cards A B C and lines A C, at index 1 B is not
        // among C, so B goes and C moves to index 1, where it matches.
        while (index < static_cast<int>(m_rows.size()) && m_rows[index]->line().item.id != line.item.id &&
               std::none_of(lines.cbegin() + index, lines.cend(), [this, index](const SelectedInventoryItem& each) {
                   return each.item.id == m_rows[index]->line().item.id;
               })) {
            dropRow(m_rows[index]);
            m_rows.erase(m_rows.begin() + index);
        }
        // A matching card gets the line only if it differs, but it always gets its index, since
        // cards dropped before it shift it.
        if (index < static_cast<int>(m_rows.size()) && m_rows[index]->line().item.id == line.item.id) {
            if (!(m_rows[index]->line() == line))
                m_rows[index]->setLine(line);
            m_rows[index]->setIndex(index);
            continue;
        }
        // Otherwise a new card is made at this index. For cards A B and lines B A: at index 0, A
        // still appears later, so it stays and a new card for B goes in front of it; at index 1 A
        // matches; the old B card is left past the end and is dropped below.
        SaleItemCard* row = makeRow(line, index);
        m_rows.insert(m_rows.begin() + index, row);
        m_list->insertWidget(index, row);
    }
    // Cards beyond the last line are leftovers from the loop above and are dropped from the end.
    while (m_rows.size() > static_cast<size_t>(lines.size())) {
        dropRow(m_rows.back());
        m_rows.pop_back();
    }
    // The empty view shows exactly when there are no lines.
    m_stack->setCurrentWidget(lines.isEmpty() ? m_empty : m_table);
}

void SaleBreakdown::reveal(const QString& itemId) {
    // An id with no card does nothing; with zero margins the card is scrolled only just into view.
    for (SaleItemCard* row : m_rows)
        if (row->line().item.id == itemId)
            m_scroll->ensureWidgetVisible(row, 0, 0);
}

void SaleBreakdown::dropRow(SaleItemCard* row) {
    // It is taken out of the layout and hidden now, so it disappears at once even though deletion
    // waits.
    m_list->removeWidget(row);
    row->hide();
    // Later: the press that removed it may still be running inside it.
    row->deleteLater();
}

SaleItemCard* SaleBreakdown::makeRow(const SelectedInventoryItem& line, int index) {
    // Every card gets the current currency and the two shared callbacks; the other arguments are
    // the same for every card in this table.
    return new SaleItemCard(line, m_currency, m_onRemove, m_onQuantity, true, index, false);
}
