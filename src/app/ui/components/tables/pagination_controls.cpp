#include "ui/components/tables/pagination_controls.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr char32_t previousGlyph = 0xE06E;
constexpr char32_t nextGlyph = 0xE06F;
constexpr int buttonSize = 36;
constexpr int arrowIconSize = 18;
const QString ellipsis = QStringLiteral("...");

QString pageStyle(bool current) {
    if (current) {
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                              " font-weight: bold; }")
            .arg(AppTheme::css(AppTheme::primary), AppTheme::css(AppTheme::onPrimary),
                 QString::number(AppTheme::buttonRadius));
    }
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; }"
                          "QPushButton:hover { background: %5; }"
                          "QPushButton:focus { border-color: %6; }"
                          "QPushButton:disabled { color: %7; }")
        .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::text), AppTheme::css(AppTheme::border),
             QString::number(AppTheme::buttonRadius), AppTheme::css(AppTheme::background),
             AppTheme::css(AppTheme::primary), AppTheme::css(AppTheme::withAlpha(AppTheme::text, 0.38)));
}

} // namespace

PaginationControls::PaginationControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("paginationControls"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, AppTheme::spacing, 0, AppTheme::spacing);
    rebuild();
}

void PaginationControls::setPagination(const PaginationInfo& pagination) {
    m_pagination = pagination;
    rebuild();
}

void PaginationControls::setOnPageChanged(std::function<void(std::int64_t)> onPageChanged) {
    m_onPageChanged = std::move(onPageChanged);
}

std::pair<std::int64_t, std::int64_t> PaginationControls::computePageRange(std::int64_t current, std::int64_t total) {
    const auto clampPage = [total](std::int64_t page) { return std::max<std::int64_t>(1, std::min(page, total)); };
    std::int64_t start = clampPage(current - 2);
    std::int64_t end = clampPage(current + 2);
    if (end - start < 4) {
        if (start == 1)
            end = clampPage(5);
        else if (end == total)
            start = clampPage(end - 4);
    }
    return {start, end};
}

QList<std::optional<std::int64_t>> PaginationControls::pageNumbers(std::int64_t current, std::int64_t total) {
    QList<std::optional<std::int64_t>> shown;
    if (total < 1)
        return shown;
    const auto [start, end] = computePageRange(current, total);
    if (start > 1) {
        shown.append(1);
        if (start > 2)
            shown.append(std::nullopt);
    }
    for (std::int64_t page = start; page <= end; ++page)
        shown.append(page);
    if (end < total) {
        if (end < total - 1)
            shown.append(std::nullopt);
        shown.append(total);
    }
    return shown;
}

void PaginationControls::rebuild() {
    // Deleted later: the page button whose press led here may still be running.
    if (m_row) {
        m_row->hide();
        m_row->deleteLater();
    }
    m_row = new QWidget(this);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::spacing / 2);
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    row->addWidget(arrowButton(previousGlyph, texts.paginationPrevious(), m_pagination.prevPage));
    for (const std::optional<std::int64_t>& page : pageNumbers(m_pagination.currentPage, m_pagination.totalPages)) {
        if (page) {
            row->addWidget(pageButton(*page));
            continue;
        }
        auto* gap = new QLabel(ellipsis, m_row);
        gap->setObjectName(QStringLiteral("paginationEllipsis"));
        gap->setStyleSheet(AppTheme::colourStyle(AppTheme::secondaryText));
        row->addWidget(gap);
    }
    row->addWidget(arrowButton(nextGlyph, texts.paginationNext(), m_pagination.nextPage));
    static_cast<QHBoxLayout*>(layout())->addWidget(m_row, 0, Qt::AlignHCenter);
}

QPushButton* PaginationControls::arrowButton(char32_t glyph, const QString& name, std::optional<std::int64_t> target) {
    auto* button = new QPushButton(m_row);
    button->setObjectName(glyph == previousGlyph ? QStringLiteral("paginationPrevious")
                                                 : QStringLiteral("paginationNext"));
    button->setIcon(LucideIcons::icon(glyph, QColor::fromRgba(AppTheme::text), arrowIconSize));
    button->setIconSize(QSize(arrowIconSize, arrowIconSize));
    button->setFixedSize(buttonSize, buttonSize);
    button->setStyleSheet(pageStyle(false));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setEnabled(target.has_value());
    if (target)
        connect(button, &QPushButton::clicked, this, [this, page = *target] { changePage(page); });
    return button;
}

QPushButton* PaginationControls::pageButton(std::int64_t page) {
    const bool current = page == m_pagination.currentPage;
    auto* button = new QPushButton(QString::number(page), m_row);
    button->setObjectName(QStringLiteral("paginationPage"));
    button->setMinimumSize(buttonSize, buttonSize);
    button->setStyleSheet(pageStyle(current));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(button->text());
    connect(button, &QPushButton::clicked, this, [this, page] { changePage(page); });
    return button;
}

void PaginationControls::changePage(std::int64_t page) {
    // The callback may reload the screen and rebuild these controls; keep our own copy while it runs.
    const std::function<void(std::int64_t)> onPageChanged = m_onPageChanged;
    if (onPageChanged)
        onPageChanged(page);
}
