/*
 * A button that counts the waiting journal entries and shows the count in one of three looks.
 * refresh recomputes two things from OperationJournal: the count, and whether any entry was
 * refused. It sets the text, accessible texts and tooltip in the current language, and shows the
 * widget only while its place is shown and the count is positive. It runs on journal and locale
 * changes and after setLook or setPlaceShown. paintEvent draws the shape, an icon chosen by the
 * refusal flag and the elided text. A click opens the operations settings page.
 */
#include "ui/components/shell/waiting_operations_indicator.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/navigation_helper.h"
#include "services/journal/journal_decision.h"
#include "services/journal/operation_journal.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kPillHeight = 32;
constexpr int kBarHeight = 36;
constexpr int kIconSize = 16;
constexpr int kInset = 12;
constexpr qreal kRadius = 8;

} // namespace

WaitingOperationsIndicator::WaitingOperationsIndicator(WaitingIndicatorLook look, QWidget* parent)
    : QAbstractButton(parent), m_look(look) {
    setObjectName(QStringLiteral("waitingOperationsIndicator"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyMedium));
    connect(this, &QAbstractButton::clicked, this, &WaitingOperationsIndicator::openList);
    connect(&StateRegistry::instance().get<OperationJournal>(), &OperationJournal::changed, this,
            &WaitingOperationsIndicator::refresh);
    connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, this,
            &WaitingOperationsIndicator::refresh);
    setLook(look);
}

void WaitingOperationsIndicator::setLook(WaitingIndicatorLook look) {
    m_look = look;
    const bool bar = look == WaitingIndicatorLook::bar;
    // The bar is 36 high, pill and compact 32; compact keeps its hinted width while the other
    // looks stretch across their row.
    setFixedHeight(bar ? kBarHeight : kPillHeight);
    setSizePolicy(look == WaitingIndicatorLook::compact ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  QSizePolicy::Fixed);
    // The text depends on the look (digits or words), so it is rebuilt here.
    refresh();
}

void WaitingOperationsIndicator::setPlaceShown(bool shown) {
    m_placeShown = shown;
    refresh();
}

void WaitingOperationsIndicator::refresh() {
    const QList<JournalEntry>& entries = StateRegistry::instance().get<OperationJournal>().entries();
    // One on its way for the first time is not waiting yet: counting it would flash the count at every write.
    m_count = static_cast<int>(std::count_if(entries.cbegin(), entries.cend(), [&entries](const JournalEntry& entry) {
        // An entry counts when its state is other than stored and JournalDecision::isAnswered
        // holds for it against the whole list.
        return entry.state != JournalState::stored && JournalDecision::isAnswered(entry, entries);
    }));
    m_anyRefused = std::any_of(entries.cbegin(), entries.cend(),
                               [](const JournalEntry& entry) { return entry.state == JournalState::refused; });
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString words = texts.journalWaitingCount(m_count);
    // Compact shows only the digits, such as "3"; the accessible name and tooltip always carry the
    // words.
    setText(m_look == WaitingIndicatorLook::compact ? QString::number(m_count) : words);
    setAccessibleName(words);
    setAccessibleDescription(texts.journalListTitle());
    setToolTip(words);
    // Never shown on its own as a window before it has its place.
    if (parentWidget())
        setVisible(m_placeShown && m_count > 0);
    updateGeometry();
    update();
}

void WaitingOperationsIndicator::openList() {
    NavigationHelper::openSettingsPage(
        this, AppRoutes::settingsOperations,
        std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().journalListTitle()));
}

QSize WaitingOperationsIndicator::sizeHint() const {
    // Three insets plus the icon and the text width: text 50 wide gives 36 + 16 + 50 = 102. The
    // height stays the fixed one.
    return {kInset * 3 + kIconSize + fontMetrics().horizontalAdvance(text()), height()};
}

void WaitingOperationsIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Only the bar is square-cornered and on the navigation background; pill and compact are
    // rounded and use the pill background.
    if (m_look == WaitingIndicatorLook::bar)
        shape.addRect(QRectF(rect()));
    else
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, QColor::fromRgba(m_look == WaitingIndicatorLook::bar ? AppTheme::navigationBackground
                                                                                 : AppTheme::workshopPillBackground));
    if (underMouse() || hasFocus())
        painter.fillPath(shape, QColor::fromRgba(AppTheme::navigationHoverOverlay));
    // A refusal needs the user; the others only need the connection.
    const char32_t glyph = m_anyRefused ? LucideGlyph::alertCircle : LucideGlyph::refreshCw;
    const QRgb colour = m_anyRefused ? AppTheme::badgeErrorText : AppTheme::badgeWarningText;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int content = kIconSize + kInset / 2 + textWidth;
    // The pill starts at a 12 inset. The other looks centre the icon, a 6 gap and the text, but
    // never nearer the left edge than 6: at width 80 with text 20 wide the content is 42 and the
    // start is 19.
    const int start = m_look == WaitingIndicatorLook::pill ? kInset : std::max(kInset / 2, (width() - content) / 2);
    painter.drawPixmap(QPoint(start, (height() - kIconSize) / 2),
                       LucideIcons::pixmap(glyph, QColor::fromRgba(colour), kIconSize, devicePixelRatioF()));
    const int textStart = start + kIconSize + kInset / 2;
    // The text runs to 6 short of the right edge and is elided when it does not fit.
    const QRect textBox(textStart, 0, std::max(0, width() - textStart - kInset / 2), height());
    painter.setPen(QColor::fromRgba(AppTheme::navigationSelected));
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void WaitingOperationsIndicator::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click like the mouse; Space is left to the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
