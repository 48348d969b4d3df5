/*
 * Keeps a flat list of subscriber and page pairs and fans out stack events. didPush tells the
 * covered page's subscribers first, then the new page's. didPop tells the popped page's
 * subscribers, then the uncovered page's. Pages are matched by widget pointer only.
 */
#include "navigation/route_observer.h"

#include "navigation/route_aware.h"

#include <algorithm>

RouteObserver& RouteObserver::app() {
    // A function-local static, built on first use and shared by every navigator constructed with
    // app().
    static RouteObserver observer;
    return observer;
}

void RouteObserver::subscribe(RouteAware* subscriber, const QWidget* page) {
    // Removing first leaves at most one entry per subscriber, so subscribing again moves it to the
    // new page.
    unsubscribe(subscriber);
    m_subscriptions.append({subscriber, page});
}

void RouteObserver::unsubscribe(RouteAware* subscriber) {
    m_subscriptions.removeIf([subscriber](const Subscription& s) { return s.subscriber == subscriber; });
}

bool RouteObserver::isSubscribed(const RouteAware* subscriber) const {
    return std::any_of(m_subscriptions.cbegin(), m_subscriptions.cend(),
                       [subscriber](const Subscription& s) { return s.subscriber == subscriber; });
}

void RouteObserver::didPush(const QWidget* page, const QWidget* previous) {
    // Each call may unsubscribe others; only those still subscribed are told.
    for (RouteAware* subscriber : subscribersOf(previous))
        if (isSubscribed(subscriber))
            subscriber->didPushNext();
    // `previous` is null for a stack's first page, so only didPush reaches anyone then.
    for (RouteAware* subscriber : subscribersOf(page))
        if (isSubscribed(subscriber))
            subscriber->didPush();
}

void RouteObserver::didPop(const QWidget* page, const QWidget* previous) {
    for (RouteAware* subscriber : subscribersOf(page))
        if (isSubscribed(subscriber))
            subscriber->didPop();
    for (RouteAware* subscriber : subscribersOf(previous))
        if (isSubscribed(subscriber))
            subscriber->didPopNext();
}

QList<RouteAware*> RouteObserver::subscribersOf(const QWidget* page) const {
    QList<RouteAware*> found;
    // A null page has no subscribers; this covers the missing previous page of a first push and an
    // empty stack after a pop.
    if (!page)
        return found;
    for (const Subscription& s : m_subscriptions)
        if (s.page == page)
            found.append(s.subscriber);
    return found;
}
