#pragma once
// The foot of the side navigation: expanded, the operations waiting on this till (when some do) and the selected
// workshop's pill above the user's avatar and e-mail; compact, the number waiting above the avatar. Follows
// AccountConfigState and AuthState.

#include <QWidget>

class AccountConfigState;
class AccountContextAvatar;
class AuthState;
class QLabel;
class WaitingOperationsIndicator;
class WorkshopPill;

class AccountContextPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountContextPanel)

public:
    explicit AccountContextPanel(QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    WaitingOperationsIndicator* waitingIndicator() const { return m_waiting; }

    // The part of the e-mail before "@", trimmed: "--" when empty or "--", else its first one or two characters,
    // upper-cased.
    static QString resolveInitials(const QString& email);

private:
    void refresh();
    void openWorkshopSelection();

    AccountConfigState& m_account;
    AuthState& m_auth;
    WaitingOperationsIndicator* m_waiting;
    QWidget* m_expandedPart;
    WorkshopPill* m_pill;
    AccountContextAvatar* m_avatar;
    QLabel* m_email;
    AccountContextAvatar* m_compactAvatar;
    bool m_expanded = true;
};
