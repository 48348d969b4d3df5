#include "ui/components/controls/app_search_bar.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr char32_t searchGlyph = 0xE151;
constexpr char32_t clearGlyph = 0xE1B2;
constexpr int iconSize = 16;
constexpr int verticalPadding = 10;

QString boxStyle() {
    return QStringLiteral("QFrame#appSearchBarBox { background: %1; border: 1px solid %2; border-radius: %3px; }"
                          "QFrame#appSearchBarBox[focused=\"true\"] { border-color: %4; }"
                          "QLineEdit#appSearchBarInput { border: none; background: transparent; padding: %5px 0; }"
                          "QToolButton#appSearchBarClear { border: none; background: transparent; }")
        .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::border), QString::number(AppTheme::inputRadius),
             AppTheme::css(AppTheme::primary), QString::number(verticalPadding));
}

} // namespace

AppSearchBar::AppSearchBar(QWidget* parent)
    : QWidget(parent), m_icon(new QLabel(this)), m_input(new QLineEdit(this)), m_clear(new QToolButton(this)) {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("appSearchBarBox"));
    box->setStyleSheet(boxStyle());
    m_icon->setParent(box);
    m_input->setParent(box);
    m_clear->setParent(box);

    const QColor iconColour = QColor::fromRgba(AppTheme::secondaryText);
    m_icon->setPixmap(LucideIcons::pixmap(searchGlyph, iconColour, iconSize, devicePixelRatioF()));
    m_input->setObjectName(QStringLiteral("appSearchBarInput"));
    m_input->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    m_input->installEventFilter(this);
    m_clear->setObjectName(QStringLiteral("appSearchBarClear"));
    m_clear->setIcon(LucideIcons::icon(clearGlyph, iconColour, iconSize));
    m_clear->setIconSize(QSize(iconSize, iconSize));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setAccessibleName(AppLocalizationsResolver::current().searchClear());
    m_clear->setToolTip(m_clear->accessibleName());
    setFocusProxy(m_input);

    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::inputPadding / 2 + AppTheme::spacing / 2, 0, AppTheme::spacing, 0);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_icon);
    row->addWidget(m_input, 1);
    row->addWidget(m_clear);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) {
        refresh();
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(m_input, &QLineEdit::textChanged, this, &AppSearchBar::refresh);
    connect(m_clear, &QToolButton::clicked, this, &AppSearchBar::clear);
    refresh();
}

QString AppSearchBar::text() const {
    return m_input->text();
}

void AppSearchBar::setText(const QString& text) {
    m_input->setText(text);
}

void AppSearchBar::setLabel(const QString& label) {
    m_label = label;
    refresh();
}

void AppSearchBar::setHint(const QString& hint) {
    m_hint = hint;
    refresh();
}

void AppSearchBar::setOnChanged(std::function<void(const QString&)> onChanged) {
    m_onChanged = std::move(onChanged);
}

void AppSearchBar::setOnClear(std::function<void()> onClear) {
    m_onClear = std::move(onClear);
}

bool AppSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    return QWidget::eventFilter(watched, event);
}

void AppSearchBar::clear() {
    m_input->clear();
    m_input->setFocus();
    if (m_onClear)
        m_onClear();
}

void AppSearchBar::refresh() {
    const bool focused = m_input->hasFocus();
    // Like a floating label: the label names the empty box; once the person is in it, the hint says what to type.
    m_input->setPlaceholderText(focused && !m_hint.isEmpty() ? m_hint : m_label);
    m_input->setAccessibleName(m_label);
    m_input->setAccessibleDescription(m_hint);
    m_clear->setVisible(!m_input->text().isEmpty());
    QWidget* box = m_input->parentWidget();
    // Re-polishing restyles the box; only a change of focus needs it, not every keystroke.
    if (box->property("focused").toBool() == focused && box->property("focused").isValid())
        return;
    box->setProperty("focused", focused);
    box->style()->unpolish(box);
    box->style()->polish(box);
}
