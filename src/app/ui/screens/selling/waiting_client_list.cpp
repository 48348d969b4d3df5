/*
 * Shows one row per waiting client: an outline button with the client's name and a not-sent badge
 * beside it. Pressing a button calls the callback given at construction with that row's client.
 * setClients rebuilds every row only when the list differs from the last one. The widget starts
 * hidden and is shown only while the list is non-empty.
 */
#include "ui/screens/selling/waiting_client_list.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_badge.h"
#include "ui/components/controls/app_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WaitingClientList::WaitingClientList(std::function<void(const Client&)> onSelected, QWidget* parent)
    : QWidget(parent), m_onSelected(std::move(onSelected)), m_rows(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("waitingClientList"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(AppTheme::spacing);
    hide();
}

void WaitingClientList::setClients(const QList<Client>& clients) {
    // An identical list leaves the existing row widgets in place instead of destroying and
    // rebuilding them on every refresh.
    if (clients == m_clients)
        return;
    m_clients = clients;
    // takeAt(0) runs until the layout is empty. Each row widget is deleted along with its layout
    // item, because taking an item out of a layout does not delete its widget.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Client& client : std::as_const(m_clients))
        m_rows->addWidget(buildRow(client));
    setVisible(!m_clients.isEmpty());
}

QWidget* WaitingClientList::buildRow(const Client& client) {
    const QString notSent = AppLocalizationsResolver::current().sellingClientNotSent();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("waitingClientRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::spacing);
    auto* choose = new AppButton(client.name, AppButtonVariant::outline);
    choose->setObjectName(QStringLiteral("waitingClientButton"));
    choose->setIconGlyph(LucideGlyph::user);
    choose->setAccessibleName(client.name);
    choose->setAccessibleDescription(notSent);
    // The client is captured by value, so the row hands on the client as it was when the row was
    // built, even after m_clients is replaced.
    choose->setOnPressed([this, client] { m_onSelected(client); });
    line->addWidget(choose, 1);
    auto* badge = new AppBadge(notSent, AppBadgeVariant::warning);
    badge->setObjectName(QStringLiteral("waitingClientBadge"));
    line->addWidget(badge);
    return row;
}
