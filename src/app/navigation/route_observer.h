#pragma once
// Tells subscribed screens when their page is pushed, popped, covered or uncovered. One observer serves every
// section navigator of the process (app()); a page is known by its widget.

#include <QList>
#include <QWidget>

class RouteAware;

class RouteObserver final {
public:
    RouteObserver() = default;
    RouteObserver(const RouteObserver&) = delete;
    RouteObserver& operator=(const RouteObserver&) = delete;

    static RouteObserver& app();

    // A subscriber follows one page at a time; subscribing again moves it.
    void subscribe(RouteAware* subscriber, const QWidget* page);
    void unsubscribe(RouteAware* subscriber);
    bool isSubscribed(const RouteAware* subscriber) const;

    void didPush(const QWidget* page, const QWidget* previous);
    void didPop(const QWidget* page, const QWidget* previous);

private:
    struct Subscription {
        RouteAware* subscriber;
        const QWidget* page;
    };

    QList<RouteAware*> subscribersOf(const QWidget* page) const;

    QList<Subscription> m_subscriptions;
};
