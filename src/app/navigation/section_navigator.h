#pragma once
// The navigation stack of one main section: pages made from route names through the section's route table, push,
// pop and pop-to-first, every change told to the route observer. It starts at "/", which opens the root screen,
// and attaches itself to the section's navigator key while it lives. Only the top page is shown, so covered pages
// are out of the Tab chain; a pushed page gets the keyboard focus (unless it took it itself), and the page that
// comes back on top gets it back where it was.

#include "navigation/route_table.h"
#include "state/navigator_key.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;
class RouteObserver;

class SectionNavigator : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionNavigator)

public:
    static inline const QString initialRoute = QStringLiteral("/");

    SectionNavigator(RouteTable routes, NavigatorKey& key, RouteObserver& observer, QWidget* parent = nullptr);
    ~SectionNavigator() override;

    // The page of `name` on top; nullptr when the arguments are not of the route's kind (nothing is pushed).
    QWidget* push(const QString& name, RouteTable::ArgsPtr args = {});
    // Pushes and completes once that page has left the stack, or the navigator has gone (check your own
    // QPointer after awaiting).
    QCoro::Task<> pushAndWait(QString name, RouteTable::ArgsPtr args = {});
    // Pops the top page unless it is the first; false when there was nothing to pop.
    bool maybePop();
    void popToFirst();
    // Pushes `name` and drops every page below it.
    void pushAndRemoveAll(const QString& name, RouteTable::ArgsPtr args = {});
    // Pushes `name` and drops every page between the first and it, so that back from it leads to the start.
    void pushOnFirst(const QString& name, RouteTable::ArgsPtr args = {});

    // The ways out a person takes, each asking the pages it would drop first (LeaveGuard::mayLeave, top page
    // first, stopping at the first that stays). Back: pops the top page; false when it stayed or was the first.
    QCoro::Task<bool> requestPop();
    // Home: back to the first page; false when a page stayed (nothing is popped then).
    QCoro::Task<bool> requestPopToFirst();
    // Whether every page from the top down to index `keep` (exclusive) may be left; 0 asks them all, as before the
    // whole stack is put away for another section.
    QCoro::Task<bool> mayLeavePagesFrom(int keep);

    int depth() const { return static_cast<int>(m_pages.size()); }
    QWidget* topPage() const;
    QWidget* pageAt(int index) const;
    // The name the top page was pushed with.
    std::optional<QString> topRouteName() const;
    bool isTopPage(const QWidget* page) const { return page && page == topPage(); }

    // The navigator `widget` lives in (directly or deeper), or nullptr.
    static SectionNavigator* of(const QWidget* widget);
    // The page of a navigator that holds `widget` (the widget itself when it is a page), or nullptr.
    static QWidget* enclosingPage(const QWidget* widget);

signals:
    // After every push and pop.
    void stackChanged();

private:
    struct Page {
        QString name;
        RouteTable::ArgsPtr args;
        QWidget* widget;
        // Finished when the page leaves; cancelled (and so finished) when the navigator goes first.
        std::unique_ptr<QPromise<void>> closed;
        // Where the focus was in this page when another one covered it.
        QPointer<QWidget> focusBefore;
    };

    QWidget* place(const QString& name, RouteTable::ArgsPtr args);
    void rememberFocusOfTop();
    void focusInto(QWidget* page);
    void focusBackOnTop();
    void remove(Page page);
    void discard(Page& page);
    QFuture<void> closedFuture(const QWidget* widget) const;

    RouteTable m_routes;
    // A stack being put away may outlive the key.
    QPointer<NavigatorKey> m_key;
    RouteObserver& m_observer;
    QStackedWidget* m_stack;
    std::vector<Page> m_pages;
};
