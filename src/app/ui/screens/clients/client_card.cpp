#include "ui/screens/clients/client_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/generic_item_card.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char32_t openGlyph = 0xE06F;   // chevron-right
constexpr char32_t removeGlyph = 0xE18D; // trash-2
constexpr int buttonSize = 40;
constexpr int iconSize = 20;

QToolButton* iconButton(char32_t glyph, QRgb colour, const QString& name, const char* objectName,
                        std::function<void()> onClick) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoRaise(true);
    button->setFixedSize(buttonSize, buttonSize);
    button->setIcon(LucideIcons::icon(glyph, QColor::fromRgba(colour), iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: transparent; }"
                                         "QToolButton:hover { background: %2; }"
                                         "QToolButton:focus { border: 2px solid %3; }")
                              .arg(QString::number(buttonSize / 2),
                                   AppTheme::css(AppTheme::withAlpha(AppTheme::text, 0.06)),
                                   AppTheme::css(AppTheme::primary)));
    button->setAccessibleName(name);
    button->setToolTip(name);
    QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    return button;
}

// The e-mail and the phone, each on its own line when there is one; none when there is neither.
QWidget* contactLines(const Client& client) {
    QStringList lines;
    for (const std::optional<QString>& value : {client.email, client.phone}) {
        if (value && !value->isEmpty())
            lines.append(*value);
    }
    if (lines.isEmpty())
        return nullptr;
    auto* label = new QLabel(lines.join(QLatin1Char('\n')));
    label->setObjectName(QStringLiteral("clientCardContact"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyMedium));
    label->setStyleSheet(AppTheme::colourStyle(AppTheme::secondaryText));
    label->setWordWrap(true);
    return label;
}

} // namespace

ClientCard::ClientCard(const Client& client, std::function<void()> onOpen, std::function<void()> onRemove,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("clientCard"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_open = iconButton(openGlyph, AppTheme::text, texts.clientOpen(client.name), "clientCardOpen", onOpen);
    m_remove = iconButton(removeGlyph, AppTheme::error, texts.clientRemove(client.name), "clientCardRemove",
                          std::move(onRemove));
    auto* card = new GenericItemCard(client.name, contactLines(client), {m_open, m_remove}, std::move(onOpen));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}
