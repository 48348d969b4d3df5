#pragma once
// Gives the till's journal to whoever is signed in: opens that account's journal on sign-in, so what waited in it
// goes out, and closes it on sign-out, keeping its entries for the account's next sign-in.

#include <QObject>
#include <QString>

class JournalAccount final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JournalAccount)

public:
    explicit JournalAccount(QObject* parent = nullptr);

    // Whose journal is open; empty when none is.
    const QString& accountId() const { return m_accountId; }

private:
    void follow();

    QString m_accountId;
};
