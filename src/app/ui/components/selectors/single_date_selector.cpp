/*
 * Holds an optional date and shows it in a push button, refreshing the button's text and colours
 * and the clear button's visibility after each change. A tap builds a fresh calendar popup within
 * the first..last limits. Choosing a day closes it and goes through pickDate, which announces only
 * real changes, while clear always announces an empty value. setValue and setDateRange change the
 * state without any signal.
 */
#include "ui/components/selectors/single_date_selector.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"
#include "utils/helpers/date_format.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int calendarIconSize = 16;
constexpr int clearIconSize = 16;
} // namespace

SingleDateSelector::SingleDateSelector(const QString& label, const QDate& firstDate, const QDate& lastDate,
                                       QWidget* parent)
    : QWidget(parent), m_label(label), m_firstDate(firstDate), m_lastDate(lastDate), m_box(new QPushButton(this)),
      m_clear(new QToolButton(this)) {
    m_box->setObjectName(QStringLiteral("dateSelectorBox"));
    m_box->setIcon(LucideIcons::icon(LucideGlyph::calendar, QColor::fromRgba(AppTheme::primary), calendarIconSize));
    m_box->setIconSize(QSize(calendarIconSize, calendarIconSize));
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_box->setAccessibleName(label);

    m_clear->setObjectName(QStringLiteral("dateSelectorClear"));
    m_clear->setIcon(LucideIcons::icon(LucideGlyph::x, QColor::fromRgba(AppTheme::error), clearIconSize));
    m_clear->setAccessibleName(AppLocalizationsResolver::current().dateClear());
    m_clear->setToolTip(m_clear->accessibleName());
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px;"
                                          " padding: 6px; }")
                               .arg(AppTheme::css(AppTheme::errorContainer), QString::number(AppTheme::buttonRadius)));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_box, 1);
    row->addWidget(m_clear);

    connect(m_box, &QPushButton::clicked, this, &SingleDateSelector::openPicker);
    connect(m_clear, &QToolButton::clicked, this, &SingleDateSelector::clear);
    // Sets the first text and hides the clear button until there is a value and
    // setAllowClear(true) has been called.
    refresh();
}

void SingleDateSelector::setValue(std::optional<QDate> value) {
    m_value = value;
    refresh();
}

void SingleDateSelector::setDateRange(const QDate& firstDate, const QDate& lastDate) {
    m_firstDate = firstDate;
    // No refresh: the limits are read only when the next popup opens.
    m_lastDate = lastDate;
}

void SingleDateSelector::setAllowClear(bool allowClear) {
    m_allowClear = allowClear;
    refresh();
}

void SingleDateSelector::openPicker() {
    // An earlier popup that is still open is removed first; if it has already closed, the pointer
    // is null and nothing is deleted.
    delete m_popup.data();
    m_popup = new QFrame(this, Qt::Popup);
    // Qt::Popup closes on a click outside, and this attribute then deletes the frame, so each
    // opening starts from the current limits and value.
    m_popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(m_popup);
    calendar->setObjectName(QStringLiteral("dateSelectorCalendar"));
    calendar->setDateRange(m_firstDate, m_lastDate);
    // Without a value the calendar opens on today moved into the limits; if today is past the last
    // date it opens on the last date. std::clamp needs the first date not after the last.
    calendar->setSelectedDate(m_value.value_or(std::clamp(QDate::currentDate(), m_firstDate, m_lastDate)));
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);

    const auto choose = [this](const QDate& date) {
        m_popup->close();
        pickDate(date);
    };
    // clicked covers the mouse, activated covers Enter and double-click, and both close the popup
    // before the date is taken.
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    // Placed just under the box, at its left edge, in screen coordinates.
    m_popup->move(m_box->mapToGlobal(QPoint(0, m_box->height())));
    m_popup->show();
    calendar->setFocus();
}

void SingleDateSelector::pickDate(const QDate& date) {
    // Picking the date already shown closes the popup but emits nothing.
    if (m_value == date)
        return;
    m_value = date;
    refresh();
    emit dateChanged(date);
}

void SingleDateSelector::clear() {
    m_value.reset();
    refresh();
    emit dateChanged(std::nullopt);
}

void SingleDateSelector::refresh() {
    m_box->setText(m_value ? formatShortDate(*m_value) : m_label);
    // A date shows in the main text colour, and the label placeholder in the secondary one.
    const QRgb textColour = m_value ? AppTheme::text : AppTheme::secondaryText;
    m_box->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                                        " padding: 10px 12px; text-align: left; color: %4; }"
                                        "QPushButton:focus { border-color: %5; }")
                             .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::border),
                                  QString::number(AppTheme::inputRadius), AppTheme::css(textColour),
                                  AppTheme::css(AppTheme::primary)));
    m_clear->setVisible(m_allowClear && m_value.has_value());
}
