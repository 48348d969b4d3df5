// Render turns: one per user at a time, slots given in the order the turns began waiting, and a request that gave up
// waiting leaves the line.
#include "invoice/render_turns.h"

#include <QtTest>
#include <atomic>
#include <future>
#include <thread>

using namespace std::chrono_literals;

class RenderTurnsTest final : public QObject {
    Q_OBJECT

private slots:
    void aUserHoldsOneTurnAtATime() {
        RenderTurns turns(2);
        auto ana = turns.take("ana", 0ms);
        QVERIFY(ana);
        QVERIFY(!turns.take("ana", 0ms)); // a slot is free, but her first render has it
        auto luis = turns.take("luis", 0ms);
        QVERIFY(luis);
        QVERIFY(!turns.take("marta", 0ms)); // both slots are taken

        ana.reset();
        QVERIFY(turns.take("ana", 0ms));
        QCOMPARE(turns.waiting(), std::size_t{0});
    }

    void anotherUserIsServedBeforeTheNextTurnOfOneWhoKeepsAsking() {
        RenderTurns turns(1);
        auto ana = turns.take("ana", 0ms);
        std::atomic<bool> luisServed = false;
        std::promise<void> luisRenderEnds;
        std::thread luis([&] {
            const auto turn = turns.take("luis", 60s);
            luisServed = turn.has_value();
            luisRenderEnds.get_future().wait();
        });
        QTRY_COMPARE(turns.waiting(), std::size_t{1});

        // Ana's render ends and she asks again at once, before luis's request may even have woken: the slot is his.
        ana.reset();
        const bool anaAgainAtOnce = turns.take("ana", 0ms).has_value();
        luisRenderEnds.set_value();
        // With time to wait she is served, once his render has ended.
        const bool anaAfterLuis = turns.take("ana", 60s).has_value() && luisServed;
        luis.join();
        QVERIFY(!anaAgainAtOnce);
        QVERIFY(anaAfterLuis);
    }

    void aRequestThatGaveUpLeavesTheLine() {
        RenderTurns turns(1);
        auto ana = turns.take("ana", 0ms);
        QVERIFY(!turns.take("luis", 1ms));
        ana.reset();
        // Luis's place is gone and his turn free: neither holds up the next request.
        QVERIFY(turns.take("luis", 0ms));
    }
};

QTEST_GUILESS_MAIN(RenderTurnsTest)
#include "test_render_turns.moc"
