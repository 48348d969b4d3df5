/*
 * Keeps one section's page stack. Each Page holds its route name, arguments, widget, remembered
 * focus and a promise that is finished when the page is discarded. Pages are built through the
 * RouteTable, shown in a QStackedWidget and reported to the RouteObserver on push and pop. push
 * and the pop methods act at once. requestPop, requestPopToFirst and mayLeavePagesFrom first await
 * each LeaveGuard page from the top down, then recheck through QPointer, because the stack can
 * change during those waits. Focus is saved before a page is covered and restored when it is
 * uncovered.
 */
#include "navigation/section_navigator.h"

#include "navigation/leave_guard.h"
#include "navigation/route_observer.h"

#include <QApplication>
#include <QList>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qcorofuture.h>

#include <algorithm>

namespace {

// Marks the widgets that are pages of a navigator, so that a screen can find its page from anywhere inside it.
const char* const kPageProperty = "tallyvaneNavigatorPage";

} // namespace

SectionNavigator::SectionNavigator(RouteTable routes, NavigatorKey& key, RouteObserver& observer, QWidget* parent)
    : QWidget(parent), m_routes(std::move(routes)), m_key(&key), m_observer(observer),
      m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("sectionNavigator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Attached before the first page is pushed; the destructor detaches it again.
    m_key->attach(this);
    push(initialRoute);
}

SectionNavigator::~SectionNavigator() {
    if (m_key)
        m_key->detach(this);
}

QWidget* SectionNavigator::push(const QString& name, RouteTable::ArgsPtr args) {
    QWidget* previous = topPage();
    // Must run before place(), while the old page is still on top, so its focused control is
    // recorded for focusBackOnTop.
    rememberFocusOfTop();
    QWidget* page = place(name, std::move(args));
    if (!page)
        return nullptr;
    // The first page of a new stack leaves the focus to whoever shows the stack.
    if (previous)
        focusInto(page);
    m_observer.didPush(page, previous);
    emit stackChanged();
    return page;
}

QCoro::Task<> SectionNavigator::pushAndWait(QString name, RouteTable::ArgsPtr args) {
    QWidget* page = push(name, std::move(args));
    if (!page)
        co_return;
    // Resumes when discard() finishes this page's promise, whether it was popped or dropped from
    // under another page.
    co_await closedFuture(page);
}

bool SectionNavigator::maybePop() {
    // The root page is never popped; false tells the caller nothing changed.
    if (m_pages.size() < 2)
        return false;
    Page popped = std::move(m_pages.back());
    m_pages.pop_back();
    remove(std::move(popped));
    emit stackChanged();
    return true;
}

void SectionNavigator::popToFirst() {
    bool popped = false;
    while (m_pages.size() > 1) {
        Page page = std::move(m_pages.back());
        m_pages.pop_back();
        remove(std::move(page));
        popped = true;
    }
    if (popped)
        emit stackChanged();
}

void SectionNavigator::pushAndRemoveAll(const QString& name, RouteTable::ArgsPtr args) {
    if (!push(name, std::move(args)))
        return;
    // The new page is already on top; everything below it, the old root included, is discarded
    // without didPop notifications or leave checks.
    while (m_pages.size() > 1) {
        Page below = std::move(m_pages.front());
        m_pages.erase(m_pages.begin());
        discard(below);
    }
    emit stackChanged();
}

void SectionNavigator::pushOnFirst(const QString& name, RouteTable::ArgsPtr args) {
    if (!push(name, std::move(args)))
        return;
    // Keeps index 0 (the root) and the new top: at depth 4 after the push, indices 1 and 2 are
    // dropped.
    while (m_pages.size() > 2) {
        Page between = std::move(m_pages[1]);
        m_pages.erase(m_pages.begin() + 1);
        discard(between);
    }
    emit stackChanged();
}

QCoro::Task<bool> SectionNavigator::requestPop() {
    if (depth() < 2)
        co_return false;
    const QPointer<SectionNavigator> self(this);
    const QPointer<QWidget> top = topPage();
    // depth() - 1 means only the top page is asked.
    const bool mayLeave = co_await mayLeavePagesFrom(depth() - 1);
    // The stack may have moved on while the page asked: pop only the page that agreed.
    if (!self || !mayLeave || !top || topPage() != top)
        co_return false;
    co_return maybePop();
}

QCoro::Task<bool> SectionNavigator::requestPopToFirst() {
    if (depth() < 2)
        co_return true;
    const QPointer<SectionNavigator> self(this);
    // Asks every page above the root, top first.
    const bool mayLeave = co_await mayLeavePagesFrom(1);
    if (!self || !mayLeave)
        co_return false;
    popToFirst();
    co_return true;
}

QCoro::Task<bool> SectionNavigator::mayLeavePagesFrom(int keep) {
    const QPointer<SectionNavigator> self(this);
    // Taken before asking: a dialog's wait lets the stack change underneath.
    QList<QPointer<QWidget>> pages;
    // Walks from the top down to `keep`, clamped at 0: at depth 3 with keep 1 it collects pages 2
    // and 1.
    for (int index = depth() - 1; index >= std::max(keep, 0); --index)
        pages.append(pageAt(index));
    for (const QPointer<QWidget>& page : pages) {
        auto* guard = dynamic_cast<LeaveGuard*>(page.data());
        // Pages that are not LeaveGuards go without asking; a page deleted during an earlier wait
        // is null here and is skipped too.
        if (!guard)
            continue;
        const bool mayLeave = co_await guard->mayLeave();
        // Stops at the first page that wants to stay; the pages below it are not asked.
        if (!self || !mayLeave)
            co_return false;
    }
    co_return true;
}

QWidget* SectionNavigator::topPage() const {
    return m_pages.empty() ? nullptr : m_pages.back().widget;
}

QWidget* SectionNavigator::pageAt(int index) const {
    return index >= 0 && index < depth() ? m_pages.at(static_cast<std::size_t>(index)).widget : nullptr;
}

std::optional<QString> SectionNavigator::topRouteName() const {
    if (m_pages.empty())
        return std::nullopt;
    return m_pages.back().name;
}

SectionNavigator* SectionNavigator::of(const QWidget* widget) {
    // Starts at the parent, so passing a navigator finds the navigator around it, not itself.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* navigator = qobject_cast<SectionNavigator*>(w))
            return navigator;
    return nullptr;
}

QWidget* SectionNavigator::enclosingPage(const QWidget* widget) {
    for (auto* w = const_cast<QWidget*>(widget); w; w = w->parentWidget())
        if (w->property(kPageProperty).toBool())
            return w;
    return nullptr;
}

QWidget* SectionNavigator::place(const QString& name, RouteTable::ArgsPtr args) {
    QWidget* page = m_routes.build(name, args);
    if (!page)
        return nullptr;
    page->setProperty(kPageProperty, true);
    // Started now and finished by discard(); pushAndWait awaits its future.
    auto closed = std::make_unique<QPromise<void>>();
    closed->start();
    m_pages.push_back({name, std::move(args), page, std::move(closed)});
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    return page;
}

void SectionNavigator::remove(Page page) {
    // Checked before discard hides the page, while the focused control is still inside it.
    const bool hadFocus = page.widget->isAncestorOf(QApplication::focusWidget());
    discard(page);
    if (QWidget* top = topPage())
        m_stack->setCurrentWidget(top);
    if (hadFocus)
        focusBackOnTop();
    // Sent after the uncovered page is current and focused; page.widget still exists because its
    // deletion is deferred.
    m_observer.didPop(page.widget, topPage());
}

void SectionNavigator::rememberFocusOfTop() {
    if (m_pages.empty())
        return;
    QWidget* focused = QApplication::focusWidget();
    // Only focus inside the page is remembered; focus anywhere else, such as on the side
    // navigation, stores null.
    m_pages.back().focusBefore = m_pages.back().widget->isAncestorOf(focused) ? focused : nullptr;
}

void SectionNavigator::focusInto(QWidget* page) {
    // A page that put the focus on one of its own controls as it was shown keeps it there; otherwise the page
    // itself takes it, so that Tab goes on to its first control and never to what it covers.
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == page || page->isAncestorOf(focused)))
        return;
    page->setFocus(Qt::OtherFocusReason);
}

void SectionNavigator::focusBackOnTop() {
    if (m_pages.empty())
        return;
    Page& top = m_pages.back();
    QWidget* before = top.focusBefore;
    top.focusBefore.clear();
    // The remembered control may have been hidden, disabled or moved out since; in that case the
    // page itself takes the focus.
    if (before && before->isVisible() && before->isEnabled() && top.widget->isAncestorOf(before))
        before->setFocus(Qt::OtherFocusReason);
    else
        focusInto(top.widget);
}

void SectionNavigator::discard(Page& page) {
    // Out of the tree at once, deleted later: the press that popped it may still be running inside it.
    m_stack->removeWidget(page.widget);
    page.widget->setProperty(kPageProperty, false);
    page.widget->hide();
    page.widget->setParent(nullptr);
    page.widget->deleteLater();
    // Wakes pushAndWait callers; popping and the stack-trimming pushes all reach this through
    // discard.
    page.closed->finish();
}

QFuture<void> SectionNavigator::closedFuture(const QWidget* widget) const {
    for (const Page& page : m_pages)
        if (page.widget == widget)
            return page.closed->future();
    return {};
}
