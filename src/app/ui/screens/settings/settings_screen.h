#pragma once
// The first screen of the Settings section: the language, the workshop screens (its tax details among them), the
// operations waiting on this till, signing out the account's other devices, and signing out. It draws no title bar; its
// heading is its own.

#include <QWidget>

#include <qcorotask.h>

class QLabel;
class SettingsEntryRow;

class SettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsScreen)

public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    // With operations not yet sent, says they stay on this till for the account's next sign-in and asks first. Then
    // forgets the selected workshop and signs out; a store that cannot forget does not keep the user in.
    QCoro::Task<> signOut();

private:
    QCoro::Task<bool> maySignOut();
    QCoro::Task<> signOutOthers();
    QLabel* addGroupTitle(QLayout* layout);
    SettingsEntryRow* addEntry(QLayout* layout, char32_t icon, const char* objectName);
    void open(const QString& route, const QString& title);
    void openSeller();
    void retranslate();

    QLabel* m_heading;
    QLabel* m_languageGroup = nullptr;
    QLabel* m_workshopGroup = nullptr;
    QLabel* m_accountGroup = nullptr;
    SettingsEntryRow* m_language = nullptr;
    SettingsEntryRow* m_selectWorkshop = nullptr;
    SettingsEntryRow* m_createWorkshop = nullptr;
    SettingsEntryRow* m_seller = nullptr;
    SettingsEntryRow* m_operations = nullptr;
    SettingsEntryRow* m_signOutOthers = nullptr;
    SettingsEntryRow* m_signOut = nullptr;
};
