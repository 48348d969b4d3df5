#pragma once
// The base of every screen that loads before it can show anything: runs the load when first shown, shows a
// loader, then the content or an error view with a retry button. Keeps the shell's title bar in step through its
// ShellTitlePublisher (from 640 wide); narrower it draws its own title bar.
//
// A subclass provides fetchCallback() (raising on failure) and buildScreenContent(), and changes its own fields
// only through setScreenState(), so that the body and the shell follow.

#include "navigation/base_args.h"
#include "navigation/leave_guard.h"
#include "navigation/route_aware.h"
#include "state/remote_state.h"
#include "state/screen_config.h"

#include <QWidget>

#include <qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AppTitleBar;
class QVBoxLayout;
class ShellTitlePublisher;

class FetchScreen : public QWidget, public RemoteState, public RouteAware, public LeaveGuard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FetchScreen)

public:
    enum class Body { none, loader, content, error };

    explicit FetchScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);
    ~FetchScreen() override;

    const BaseArgs& args() const { return *m_args; }
    Body body() const { return m_bodyKind; }

    // One load cycle with fetchCallback(); retry() is the same.
    QCoro::Task<> loadData();
    void retry();

    // Title = the arguments' title, leading action back.
    virtual ScreenConfig buildScreenConfig() const;

protected:
    virtual QCoro::Task<> fetchCallback() = 0;
    // Built when the content is to be shown after a load or an error.
    virtual QWidget* buildScreenContent() = 0;
    // A state change while the content is shown; by default the content is built anew.
    virtual void refreshScreenContent();
    // True: once the content has been shown it stays for the screen's life, through later loads and failures
    // (the message bar reports them), and state changes reach it through refreshScreenContent().
    virtual bool keepsContent() const { return false; }
    virtual std::optional<QString> loadingTitle() const { return std::nullopt; }
    virtual std::optional<QString> loadingDescription() const { return std::nullopt; }
    virtual QWidget* buildErrorState();
    QWidget* buildLoader(const std::optional<QString>& description, const std::optional<QString>& title) const;

    // The screen's state-change operation: applies `change`, updates the body and schedules the shell sync.
    void setScreenState(const std::function<void()>& change);
    void setRemoteState(const std::function<void()>& change) override { setScreenState(change); }
    // The content widget shown now, or nullptr.
    QWidget* content() const { return m_bodyKind == Body::content ? m_body : nullptr; }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void didPop() override;
    void didPushNext() override;
    void didPopNext() override;

private:
    Body wantedBody() const;
    void updateBody();
    void replaceBody(QWidget* body, Body kind);
    void updateOwnTitleBar();
    void followRoute();

    std::shared_ptr<const BaseArgs> m_args;
    QVBoxLayout* m_layout;
    AppTitleBar* m_ownBar = nullptr;
    QWidget* m_body = nullptr;
    Body m_bodyKind = Body::none;
    const QWidget* m_route = nullptr;
    bool m_started = false;
    bool m_contentShown = false;
    bool m_usesShellChrome = false;
    std::unique_ptr<ShellTitlePublisher> m_title;
};
