#pragma once
// The signed-in user's avatar: a round badge in the primary colour with the user's initials.

#include <QWidget>

class AccountContextAvatar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountContextAvatar)

public:
    explicit AccountContextAvatar(QWidget* parent = nullptr);

    void setInitials(const QString& initials);
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initials;
};
