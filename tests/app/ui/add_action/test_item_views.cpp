/*
 * Tests ItemSelector in list and dropdown modes and GenericItemCardList, with the English locale
 * set before each test and cleared after it. The selector is tried over a small Workshop record:
 * which rows are checked under the default and a custom equality, which rows answer taps, what
 * shows when the list is empty, and when the dropdown can be changed. The card list is tried for
 * confirm enabling, the per-index edit and remove callbacks, the order of visible cards and the
 * add card. Helpers read checked row labels and visible cards in on-screen order.
 */
#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/add_item_card.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/cards/generic_item_card.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/selectors/item_selector.h"
#include "ui/components/selectors/item_selector_row.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

// The defaulted equality compares both id and name, so a renamed copy is not equal by default.
struct Workshop {
    QString id;
    QString name;
    friend bool operator==(const Workshop&, const Workshop&) = default;
};

using Selector = ItemSelector<Workshop>;

const QList<Workshop> workshops{{"w1", "North"}, {"w2", "South"}, {"w3", "East"}};

// Builds a list-mode selector that labels each row with the workshop name, plus a title and an
// empty text.
Selector* listSelector(QWidget* parent) {
    auto* selector = new Selector(
        ItemSelectorMode::list, [](const Workshop& w) { return w.name; }, parent);
    selector->setTitle(QStringLiteral("Select workshop"));
    selector->setEmptyText(QStringLiteral("No workshops found"));
    return selector;
}

// Collects the labels of the checked rows, in row order.
QStringList checkedLabels(const Selector& selector) {
    QStringList checked;
    for (ItemSelectorRow* row : selector.rows()) {
        if (row->isChecked())
            checked.append(row->text());
    }
    return checked;
}

// Visible cards of a list, the add card included, top to bottom.
QList<AppCard*> visibleCards(const GenericItemCardList& list) {
    QList<AppCard*> cards;
    for (AppCard* card : list.findChildren<AppCard*>()) {
        if (card->isVisible())
            cards.append(card);
    }
    // Sorted by each card's y position relative to the list, so the result follows on-screen order
    // from top to bottom.
    std::sort(cards.begin(), cards.end(), [&list](AppCard* a, AppCard* b) {
        return a->mapTo(&list, QPoint()).y() < b->mapTo(&list, QPoint()).y();
    });
    return cards;
}

} // namespace

class TestItemViews final : public QObject {
    Q_OBJECT

private slots:
    // Each test uses the English locale, and cleanup clears it so later tests see no locale set.
    void init() { AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS()); }
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void listMarksSelectedByEquality() {
        QWidget window;
        Selector* selector = listSelector(&window);
        // A copy of the selected record with another name is still the same workshop by id.
        selector->setEquality([](const Workshop& a, const Workshop& b) { return a.id == b.id; });
        // With equality by id, the renamed w2 still marks South as selected.
        selector->setItems(workshops, Workshop{"w2", "renamed"});
        QCOMPARE(checkedLabels(*selector), QStringList{"South"});
        QCOMPARE(selector->findChild<QLabel*>("itemSelectorTitle")->text(), QStringLiteral("Select workshop"));

        selector->setItems(workshops, std::nullopt);
        QCOMPARE(checkedLabels(*selector), QStringList{});
        // Ordinary equality by default.
        Selector* plain = listSelector(&window);
        // The default equality also compares names, so the renamed w2 matches no row.
        plain->setItems(workshops, Workshop{"w2", "renamed"});
        QCOMPARE(checkedLabels(*plain), QStringList{});
    }

    void listTapsOnlyWithCallback() {
        QWidget window;
        Selector* selector = listSelector(&window);
        selector->setItems(workshops, workshops.first());
        window.show();
        // Rows take no keyboard focus.
        QCOMPARE(selector->rows().first()->focusPolicy(), Qt::NoFocus);
        // Clicking a row before any tap callback is set is allowed; only the later click is
        // recorded.
        selector->rows().at(1)->click();

        QStringList tapped;
        // The callback receives the workshop by value and returns a task; clicking the third row
        // reports w3.
        selector->setOnItemTap([&tapped](Workshop workshop) -> QCoro::Task<> {
            tapped.append(workshop.id);
            co_return;
        });
        selector->rows().at(2)->click();
        QCOMPARE(tapped, QStringList{"w3"});
        QCOMPARE(selector->rows().at(2)->accessibleName(), QStringLiteral("East"));
    }

    void emptyListShowsOnlyTheEmptyText() {
        QWidget window;
        Selector* selector = listSelector(&window);
        selector->setItems({}, std::nullopt);
        QVERIFY(selector->rows().isEmpty());
        QCOMPARE(selector->emptyLabel()->text(), QStringLiteral("No workshops found"));
    }

    void dropdownChangesOnlyWithTwoOrMore_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << 0 << false;
        // A single item is shown in the dropdown but cannot be changed.
        QTest::newRow("one inventory is shown but fixed") << 1 << false;
        QTest::newRow("two") << 2 << true;
    }
    void dropdownChangesOnlyWithTwoOrMore() {
        QFETCH(int, count);
        QFETCH(bool, enabled);
        Selector selector(ItemSelectorMode::dropdown, [](const Workshop& w) { return w.name; });
        const QList<Workshop> items = workshops.mid(0, count);
        // The first item is the selection whenever there is one, so currentText is that item's
        // name, or empty when there are none.
        selector.setItems(items, items.isEmpty() ? std::nullopt : std::optional(items.first()));
        QComboBox* dropdown = selector.dropdown();
        QCOMPARE(dropdown->isEnabled(), enabled);
        QCOMPARE(dropdown->count(), count);
        QCOMPARE(dropdown->currentText(), items.isEmpty() ? QString() : items.first().name);
    }

    void dropdownReportsChoice() {
        std::optional<Workshop> chosen;
        Selector selector(ItemSelectorMode::dropdown, [](const Workshop& w) { return w.name; });
        selector.setOnChanged([&chosen](std::optional<Workshop> workshop) { chosen = workshop; });
        selector.setItems(workshops, workshops.at(0));
        // setItems with an initial selection does not call onChanged; only a user choice does.
        QCOMPARE(chosen, std::nullopt);
        // Emitting activated directly stands for the user picking index 2, which reports East.
        emit selector.dropdown()->activated(2);
        QCOMPARE(chosen, std::optional(workshops.at(2)));
    }

    void cardListConfirmFollowsItems() {
        QList<int> edited;
        QList<int> removed;
        int added = 0;
        int confirmed = 0;
        GenericItemCardList list;
        list.resize(500, 700);
        list.setConfirmLabel(QStringLiteral("Confirm"));
        list.setOnAdd([&added] { ++added; });
        list.setOnConfirm([&confirmed] { ++confirmed; });
        list.setOnEdit([&edited](int index) { edited.append(index); });
        list.setOnRemove([&removed](int index) { removed.append(index); });
        AppButton* confirm = list.confirmButton();
        // Confirm is disabled before any items are set, and its accessible name follows the
        // confirm label.
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(confirm->accessibleName(), QStringLiteral("Confirm"));

        std::function<void()> secondEdit;
        std::function<void()> secondRemove;
        // The builder gets callbacks bound to each index; those for index 1 are kept and called
        // directly, and they report 1 to onEdit and onRemove.
        list.setItems(2, [&](int index, std::function<void()> onEdit, std::function<void()> onRemove) {
            if (index == 1) {
                secondEdit = onEdit;
                secondRemove = onRemove;
            }
            return new GenericItemCard(QStringLiteral("Entry %1").arg(index), nullptr, {}, onEdit);
        });
        list.show();
        QVERIFY(confirm->isEnabled());
        confirm->click();
        secondEdit();
        secondRemove();
        QCOMPARE(confirmed, 1);
        QCOMPARE(edited, QList<int>{1});
        QCOMPARE(removed, QList<int>{1});

        // The cards in order, then the add card.
        const QList<AppCard*> cards = visibleCards(list);
        // Two entry cards followed by the add card, three in all.
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0)->accessibleName(), QStringLiteral("Entry 0"));
        QCOMPARE(cards.last()->accessibleName(), QStringLiteral("Add"));
        cards.last()->setFocus();
        // Return on the focused add card triggers onAdd once.
        QTest::keyClick(cards.last(), Qt::Key_Return);
        QCOMPARE(added, 1);

        // Setting zero items disables confirm again.
        list.setItems(0, {});
        QVERIFY(!confirm->isEnabled());
    }
};

QTEST_MAIN(TestItemViews)
#include "test_item_views.moc"
