#pragma once
// The root view: follows LocaleState for the language of every text and AuthState for who is signed in, showing a
// centred progress indicator while the stored sign-in is checked, then the sign-in screen or the shell. Hosts the
// message bar over whatever it shows.

#include "main/toolkit_translations.h"

#include <QWidget>

class AuthState;
class LocaleState;
class MessageBar;
class QVBoxLayout;

class App final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(App)

public:
    explicit App(QWidget* parent = nullptr);

    enum class Page { loading, signIn, shell };
    Page page() const { return m_page; }

private:
    void followLocale();
    void followAuth();
    void show(Page page);
    QWidget* build(Page page);

    LocaleState& m_localeState;
    AuthState* m_authState = nullptr;
    ToolkitTranslations m_translations;
    QVBoxLayout* m_layout;
    QWidget* m_current = nullptr;
    Page m_page = Page::loading;
    MessageBar* m_messageBar;
    bool m_keyringNoticeInstalled = false;
};
