/*
 * Checks MessageBar, a bar near the bottom of its root that shows one message at a time and queues
 * the rest. It also checks AppNotifier, which sends errors and successes to the bar registered as
 * its anchor. init creates an 800 by 600 root holding the bar, and cleanup destroys it and resets
 * the locale. The slots cover queue order, the close action on errors, placement after resizes,
 * and the notifier forgetting its anchor once the bar is destroyed.
 */
#include "l10n/app_localizations_resolver.h"
#include "ui/components/feedback/message_bar.h"
#include "utils/helpers/app_notifier.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The short 200 ms default lets the queue drain within the QTRY macros' default timeout.
AppMessage quick(const QString& text, std::chrono::milliseconds duration = std::chrono::milliseconds(200)) {
    return {text, AppMessageKind::info, duration, std::nullopt};
}

} // namespace

class TestMessageBar final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_root = std::make_unique<QWidget>();
        m_root->resize(800, 600);
        m_bar = new MessageBar(m_root.get());
        m_root->show();
    }
    void cleanup() {
        m_root.reset();
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
    }

    void showsOneAtATimeInArrivalOrder() {
        // Gives the current message's text, or an empty string when nothing is shown.
        const auto shown = [this] { return m_bar->currentMessage() ? m_bar->currentMessage()->text : QString(); };
        m_bar->showMessage(quick(QStringLiteral("first")));
        m_bar->showMessage(quick(QStringLiteral("second")));
        m_bar->showMessage(quick(QStringLiteral("third")));
        QVERIFY(m_bar->isVisible());
        QCOMPARE(m_bar->findChild<QLabel*>(QStringLiteral("messageBarText"))->text(), QStringLiteral("first"));
        // The first message shows at once and the other two wait in arrival order.
        QCOMPARE(m_bar->pendingCount(), 2);

        QTRY_COMPARE(shown(), QStringLiteral("second"));
        QCOMPARE(m_bar->pendingCount(), 1);
        QTRY_COMPARE(shown(), QStringLiteral("third"));
        QCOMPARE(m_bar->pendingCount(), 0);
        // Once every message has expired, nothing is current and the bar hides.
        QTRY_COMPARE(shown(), QString());
        QVERIFY(!m_bar->isVisible());
    }

    void errorActionHidesAtOnce() {
        AppNotifier::setMessageAnchor(m_bar);
        // The error shows first, with a close action labelled in the default locale and a 3000 ms
        // duration; the success waits behind it.
        AppNotifier::showError(QStringLiteral("broken"));
        AppNotifier::showSuccess(QStringLiteral("saved"));
        auto* action = m_bar->findChild<QPushButton*>(QStringLiteral("messageBarAction"));
        QVERIFY(action->isVisible());
        QCOMPARE(action->text(), QStringLiteral("Cerrar"));
        QCOMPARE(m_bar->currentMessage()->duration, std::chrono::milliseconds(3000));

        // Closing dismisses the error at once and the success takes its place, without an action.
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(m_bar->currentMessage()->text, QStringLiteral("saved"));
        QVERIFY(!action->isVisible());
        // With an empty queue, dismissing leaves no current message and hides the bar.
        m_bar->dismissCurrent();
        QVERIFY(!m_bar->currentMessage());
        QVERIFY(!m_bar->isVisible());
    }

    void sitsAtTheBottomOfTheRoot() {
        // A 3 second duration keeps the message on screen while its geometry is checked.
        m_bar->showMessage(quick(QStringLiteral("hello"), std::chrono::seconds(3)));
        const QRect first = m_bar->geometry();
        // The bar's bottom lies inside the root and within 40 pixels of the root's bottom edge.
        QVERIFY(first.bottom() < m_root->height());
        QVERIFY(first.bottom() > m_root->height() - 40);
        m_root->resize(500, 400);
        // The root loses 200 pixels of height (600 to 400), so the bar's bottom moves up by the
        // same 200, and the bar stays no wider than the new root.
        QTRY_COMPARE(m_bar->geometry().bottom(), first.bottom() - 200);
        QVERIFY(m_bar->width() <= 500);
    }

    void destroyedBarDropsLaterMessages() {
        AppNotifier::setMessageAnchor(m_bar);
        // Destroying the root deletes the bar, after which the notifier's anchor reads null; the
        // call that follows shows an error with no anchor set.
        m_root.reset();
        QCOMPARE(AppNotifier::messageAnchor(), nullptr);
        AppNotifier::showError(QStringLiteral("nobody sees this"));
    }

private:
    std::unique_ptr<QWidget> m_root;
    MessageBar* m_bar = nullptr;
};

QTEST_MAIN(TestMessageBar)
#include "test_message_bar.moc"
