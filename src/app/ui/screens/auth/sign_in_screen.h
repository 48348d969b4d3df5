#pragma once
// The only screen while nobody is signed in: logo, product name, language button, e-mail and password, and the
// sign-in button, in one centred card. It hands the typed texts to AuthService; the root view swaps it for the
// shell once a sign-in succeeds.

#include <QWidget>

#include <qcorotask.h>

class AppButton;
class AppTextField;
class QLabel;

class SignInScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInScreen)

public:
    explicit SignInScreen(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    void retranslate();
    // Enter in the password field: both checks first, and a request only when both pass.
    void submitChecked();
    QCoro::Task<> signIn();

    QLabel* m_title = nullptr;
    AppTextField* m_email = nullptr;
    AppTextField* m_password = nullptr;
    AppButton* m_button = nullptr;
    int m_signInsRunning = 0;
};
