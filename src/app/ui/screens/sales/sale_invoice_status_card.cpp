/*
 * Builds the status card from a document, an optional invoice and a list of action buttons. The
 * header line pairs the document's icon with the caption and the document word. addInvoiceRows
 * adds only the invoice facts that have a value. The buttons go into a WrapBox, so they flow onto
 * new lines when the card is narrow. Each button calls onAction with its own operation; the card
 * itself runs nothing.
 */
#include "ui/screens/sales/sale_invoice_status_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/sales/info_row.h"
#include "ui/screens/sales/sale_label.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;

// Only F1 and F2 get a word. Any other or missing kind yields nullopt, and its row is left out.
std::optional<QString> kindText(const std::optional<QString>& kind) {
    if (kind == QStringLiteral("F1"))
        return saleDocumentLabel(SaleDocument::factura);
    if (kind == QStringLiteral("F2"))
        return saleDocumentLabel(SaleDocument::facturaSimplificada);
    return std::nullopt;
}

// Unknown or missing record states also yield nullopt, which hides the row instead of showing the
// raw code.
std::optional<QString> recordText(const std::optional<QString>& state) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (state == QStringLiteral("ISSUED"))
        return texts.saleRecordIssued();
    if (state == QStringLiteral("CANCELLED"))
        return texts.saleRecordCancelled();
    return std::nullopt;
}

// Lays its widgets out left to right and starts a new line where the width ends, `gap` apart both ways.
class WrapBox final : public QWidget {
public:
    explicit WrapBox(int gap) : m_gap(gap) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }

    // WrapBox has no QLayout, so children are placed only by arrange from resizeEvent;
    // updateGeometry asks the parent layout to query the new size.
    void add(QWidget* child) {
        child->setParent(this);
        m_children.append(child);
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }
    // The preferred width puts all children on one line. Widths 80 and 100 with gap 8 sum to 196,
    // less the last gap, giving 188. qMax(1, width) keeps the width passed for the height positive
    // when there are no children.
    QSize sizeHint() const override {
        int width = 0;
        for (const QWidget* child : m_children)
            width += child->sizeHint().width() + m_gap;
        return {qMax(0, width - m_gap), heightForWidth(qMax(1, width))};
    }
    // The minimum width is the widest child, so each child can still get a line to itself. The
    // height is then the height for that width.
    QSize minimumSizeHint() const override {
        int width = 0;
        for (const QWidget* child : m_children)
            width = qMax(width, child->sizeHint().width());
        return {width, heightForWidth(width)};
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(width(), true); }

private:
    // One pass both measures and, when `place` is set, positions. A child wraps only when its line
    // already holds one (x > 0) and it would overflow. A child wider than the box therefore sits
    // alone on its line, clipped by qMin. At width 150, with children 80 and 100 and gap 8, the
    // second would end at 188, so it starts at y = first height + 8. With no children the result
    // is 0.
    int arrange(int width, bool place) const {
        int x = 0;
        int y = 0;
        int lineHeight = 0;
        for (QWidget* child : m_children) {
            const QSize size = child->sizeHint();
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += lineHeight + m_gap;
                lineHeight = 0;
            }
            if (place)
                child->setGeometry(x, y, qMin(size.width(), width), size.height());
            x += size.width() + m_gap;
            lineHeight = qMax(lineHeight, size.height());
        }
        return y + lineHeight;
    }

    int m_gap;
    QList<QWidget*> m_children;
};

} // namespace

SaleInvoiceStatusCard::SaleInvoiceStatusCard(SaleDocument document, const std::optional<InvoiceInfo>& invoice,
                                             const QList<InvoiceActionButton>& actions,
                                             std::function<void(InvoiceOperation)> onAction, QWidget* parent)
    : QWidget(parent), m_status(saleLabel(saleDocumentLabel(document), AppTextStyle::titleMedium,
                                          saleDocumentLook(document).text, true)) {
    setObjectName(QStringLiteral("saleInvoiceStatusCard"));
    m_status->setObjectName(QStringLiteral("saleInvoiceStatus"));
    const QString caption = AppLocalizationsResolver::current().saleInvoiceStatusCaption();
    // The accessible name joins caption and word, so a screen reader hears which status the word
    // belongs to.
    m_status->setAccessibleName(caption + QStringLiteral(": ") + m_status->text());

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing * 1.5);
    auto* line = new QHBoxLayout;
    line->setSpacing(AppTheme::spacing * 1.5);
    auto* icon = new QLabel;
    const SaleDocumentLook look = saleDocumentLook(document);
    icon->setPixmap(LucideIcons::pixmap(look.glyph, QColor::fromRgba(look.text), kIconSize, devicePixelRatioF()));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(saleLabel(caption, AppTextStyle::bodySmall, AppTheme::secondaryText));
    texts->addWidget(m_status);
    line->addLayout(texts, 1);
    column->addLayout(line);
    // Without an invoice the card shows only the header line and the actions.
    if (invoice)
        addInvoiceRows(column, *invoice);

    // With no actions no WrapBox is added, and buttons() stays empty.
    if (!actions.isEmpty()) {
        auto* buttons = new WrapBox(AppTheme::spacing);
        buttons->setObjectName(QStringLiteral("invoiceActions"));
        for (const InvoiceActionButton& action : actions) {
            auto* button =
                new AppButton(action.label, action.primary ? AppButtonVariant::primary : AppButtonVariant::secondary);
            button->setObjectName(QStringLiteral("invoiceAction"));
            button->setIconGlyph(action.icon);
            button->setAccessibleName(action.label);
            // The operation and a copy of onAction are captured by value, because the actions list
            // is only borrowed for the constructor while the buttons outlive it.
            const InvoiceOperation operation = action.operation;
            button->setOnPressed([onAction, operation] { onAction(operation); });
            buttons->add(button);
            m_buttons.append(button);
        }
        column->addWidget(buttons);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(body));
}

QString SaleInvoiceStatusCard::statusText() const {
    return m_status->text();
}

void SaleInvoiceStatusCard::addInvoiceRows(QVBoxLayout* column, const InvoiceInfo& invoice) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    QList<QPair<QString, std::optional<QString>>> lines{
        {texts.saleInvoiceNumberCaption(), invoice.seriesNumber},
        {texts.saleInvoiceKindCaption(), kindText(invoice.kind)},
        {texts.saleInvoiceRecordCaption(), recordText(invoice.recordState)},
    };
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    for (const auto& [caption, value] : lines) {
        // Missing or empty values are skipped, so invoiceRows holds zero to three rows, always in
        // the order number, kind, record.
        if (!value || value->isEmpty())
            continue;
        auto* row = new InfoRow(caption, *value);
        row->setObjectName(QStringLiteral("saleInvoiceRow"));
        m_invoiceRows.append(row);
        rows->addWidget(row);
    }
    column->addLayout(rows);
}
