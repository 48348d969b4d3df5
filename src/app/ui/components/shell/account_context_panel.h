#pragma once
// The foot of the side navigation: expanded, the selected workshop's pill above the user's avatar and e-mail;
// compact, the avatar alone. Follows AccountConfigState and AuthState.

#include <QWidget>

class AccountConfigState;
class AccountContextAvatar;
class AuthState;
class QLabel;
class WorkshopPill;

class AccountContextPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountContextPanel)

public:
    explicit AccountContextPanel(QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

    // The part of the e-mail before "@", trimmed: "--" when empty or "--", else its first one or two characters,
    // upper-cased.
    static QString resolveInitials(const QString& email);

private:
    void refresh();
    void openWorkshopSelection();

    AccountConfigState& m_account;
    AuthState& m_auth;
    QWidget* m_expandedPart;
    WorkshopPill* m_pill;
    AccountContextAvatar* m_avatar;
    QLabel* m_email;
    AccountContextAvatar* m_compactAvatar;
    bool m_expanded = true;
};
