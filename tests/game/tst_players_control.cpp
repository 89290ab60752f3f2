/*
 * Drives players_control through a shown widget and checks the results. Each test builds a fresh
 * table whose four players share one starting credit. It then places chip stacks through set_jeton
 * or mouse clicks, and checks credit, stake (seeded), stack count and value, widget visibility,
 * child order and emitted signals. The setting and number_collection singletons are shared by all
 * tests, so init() resets the settings that tests change before every row, and initTestCase builds
 * the chip geometry once. Deferred deletes are flushed by hand, because stacks leave through
 * deleteLater and the QPointer checks only turn null afterwards.
 */
#include <limits>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include "app/setting.h"
#include "common/held_timers.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"

using general_player::player_names;
using general_player::NO_PLAYER;
using general_player::SP1;
using general_player::SP2;
using general_player::SP3;
using general_player::SP4;
using J = jetons;

namespace {

// A shown table with its own players; the process-wide instance stays untouched.
struct table
{
    // Every placement passes this widget to set_jeton, and the tests count stacks through
    // findChildren on it, so stacks are expected to be its children.
    QWidget parent;
    // Declared after parent, so it is destroyed first: members are destroyed in reverse order of
    // declaration.
    players_control players;

    // Every player gets the same credit, 1000 unless given, and betting is open for all, so
    // placements and clicks are accepted from the start.
    explicit table(qint64 credit = 1000)
    {
        parent.resize(1484, 900);
        // Shown so that isVisible can be true for the stacks and QTest mouse events reach them;
        // the window grabs below also need a real window.
        parent.show();
        players.init();
        players.set_betting_open_all(true);
        // The four player values 0 to 3, cast to player_names, as the other loops in these tests
        // also do.
        for (int p = 0; p < 4; ++p)
            players.set_player_credit(static_cast<player_names>(p), credit);
    }

    // A charged placement: count chips of the given value each, so the credit drops by value times
    // count; for example 4 chips of 2 take 8 from 1000, leaving 992.
    void place(player_names player, J::jeton_names jeton, int value, int count)
    {
        players.set_jeton(&parent, jeton, player, general_setting::SET_JETON, value, count, false);
    }

    // Returns null when the player has no stack on that place, which the tests use to check that a
    // stack was removed or never made.
    jeton_button *stack(player_names player, J::jeton_names jeton) const
    {
        return players.get_jeton_button(player, jeton);
    }

    // Counts only shown stacks; hidden ones waiting for deletion or set aside for later bets still
    // appear in findChildren, so the two counts differ on purpose.
    int live_stacks() const
    {
        int n = 0;
        for (const jeton_button *b : parent.findChildren<jeton_button *>())
            n += b->isHidden() ? 0 : 1;
        return n;
    }
};

void flush_deferred_deletes()
{
    // Runs pending deleteLater calls at once; without this a removed stack stays a child of parent
    // and its QPointer stays non-null until the event loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The table beneath the stacks, counting its paints.
class painted_table : public QWidget
{
public:
    using QWidget::QWidget;
    // Reset by the test just before the step it watches, so only paints after that point count.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        // A solid fill makes any stack drawn over the table show as a pixel difference in the
        // window grabs.
        QPainter(this).fillRect(rect(), Qt::darkGreen);
    }
};

// What the window shows: its backing store, not a paint made for the asking.
QImage window_pixels(QWidget &window)
{
    // Converted to RGB32 so the grab compares equal to QWidget::grab converted the same way,
    // whatever format the screen grab returns.
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The posted events of a coup, and the paint and the events they post in turn.
void run_event_loop()
{
    // A fixed number of passes rather than waiting for idle; each pass can post more events for
    // the next one.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// QTest runs the private slots in declaration order; each slot ending in _data supplies the rows
// for the slot of the same name without the suffix.
class tst_players_control : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // These registrations let QSignalSpy store signal arguments of these types; player_states
        // reads one back as player_names.
        qRegisterMetaType<general_player::player_names>("general_player::player_names");
        qRegisterMetaType<jetons::jeton_names>("jetons::jeton_names");
        qRegisterMetaType<jeton_button::jeton_info>("jeton_button::jeton_info");
        // Builds the chip geometry once for the whole run; every position that tests compare with
        // get_jeton_position comes from this call.
        Singleton<number_collection>::instance()->build_jeton_geometry(number_collection::default_table_offset);
    }

    // QTest calls this before every test function and every data row, so settings changed by one
    // row cannot reach the next.
    void init()
    {
        setting *s = Singleton<setting>::instance();
        // Tests that need another value (clear_and_reset, prison_chips) set it before building
        // their table; the same holds for jeton_to_win and the chip style below.
        s->set_setzart(0);
        s->set_setzart_real_size(2);
        s->set_start_jetons(2000);
        s->set_jeton_to_win(true);
        for (int p = 0; p < 4; ++p)
            s->set_user_jeton_style(p, 0);
    }

    // Each row gives a starting credit, whether SP1 plays a system game, chips of value times
    // count, and whether the placement is free; placed is the expected outcome.
    void placement_checks_the_credit_data()
    {
        QTest::addColumn<qlonglong>("credit");
        QTest::addColumn<bool>("system");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("placed");
        // 10 chips of 10 cost 100, exactly the credit, so the placement goes through and leaves 0.
        QTest::newRow("credit covers it exactly") << 100LL << false << 10 << 10 << false << true;
        // 11 chips of 10 cost 110, more than 100, so nothing is placed and nothing changes.
        QTest::newRow("one chip too many") << 100LL << false << 10 << 11 << false << false;
        // A system game is not limited by credit: 5 chips of 1 are placed on a credit of 0.
        QTest::newRow("system game plays on credit 0") << 0LL << true << 1 << 5 << false << true;
        // A count of 0 makes no stack and emits no update, even with credit to spare.
        QTest::newRow("no chips") << 100LL << false << 10 << 0 << false << false;
        // Regression: a prison chip placed again at the close of a coup was
        // lost when the credit had run below its value.
        QTest::newRow("free placement on credit 0") << 0LL << false << 2 << 1 << true << true;
    }

    void placement_checks_the_credit()
    {
        // The test fetches the row, builds a table with that credit and makes SP1 a system player
        // where the row asks.
        QFETCH(qlonglong, credit);
        QFETCH(bool, system);
        QFETCH(int, value);
        QFETCH(int, count);
        QFETCH(bool, free);
        QFETCH(bool, placed);
        table t(credit);
        // State 1 is the system-game state, as player_states shows.
        if (system)
            t.players.set_player_state(SP1, 1);
        // One update is expected per accepted placement and none for a refused one.
        QSignalSpy updates(&t.players, &players_control::player_credit_seeded_update);
        t.players.set_jeton(&t.parent, J::PL17, SP1, general_setting::SET_JETON, value, count, free);

        // The expected stake: value times count when placed, else 0. A free placement still adds
        // to the stake but leaves the credit as it was, as in the row with 2 on a credit of 0.
        const qint64 cost = placed ? qint64(value) * count : 0;
        QCOMPARE(t.players.get_player_credit(SP1), free ? credit : credit - cost);
        QCOMPARE(t.players.get_player_seeded(SP1), cost);
        QCOMPARE(updates.count(), placed ? 1 : 0);
        QCOMPARE(t.stack(SP1, J::PL17) != nullptr, placed);
        if (placed) {
            const jeton_button *b = t.stack(SP1, J::PL17);
            QVERIFY(b->isVisible());
            QCOMPARE(b->get_count(), count);
            QCOMPARE(b->info().system_set, system);
            // A new stack stands where the shared geometry puts that player's chip for that place.
            QCOMPARE(b->get_position(), Singleton<number_collection>::instance()->get_jeton_position(SP1, J::PL17));
        }
    }

    // Two placements on one place must grow one stack: 1 plus 3 chips of 2 give count 4, a stake
    // of 8 and a credit of 992, with one shown widget.
    void second_placement_grows_the_same_stack()
    {
        table t;
        t.place(SP2, J::CA05, 2, 1);
        t.place(SP2, J::CA05, 2, 3);
        QCOMPARE(t.live_stacks(), 1);
        QCOMPARE(t.stack(SP2, J::CA05)->get_count(), 4);
        QCOMPARE(t.players.get_player_seeded(SP2), 8LL);
        QCOMPARE(t.players.get_player_credit(SP2), 992LL);
    }

    // Regression: system games are not limited by credit, and a second
    // placement on a stack of 2^30 chips overflowed the int count.
    void stack_count_never_overflows()
    {
        // A credit of 0 with SP1 in system play, so only the count limit can stop the second
        // placement.
        table t(0);
        t.players.set_player_state(SP1, 1);
        // INT_MAX / 2 + 1 is 2^30 for a 32-bit int; two such counts add up to 2^31, one past
        // INT_MAX.
        const int half = std::numeric_limits<int>::max() / 2 + 1;
        t.place(SP1, J::TP02, 1, half);
        // This second placement must change nothing: the count and the stake stay at half.
        t.place(SP1, J::TP02, 1, half);
        QCOMPARE(t.stack(SP1, J::TP02)->get_count(), half);
        QCOMPARE(t.players.get_player_seeded(SP1), qint64(half));
    }

    // Each style maps to a picture suffix; style 6 expects the same suffix as style 0.
    void chip_picture_follows_the_style_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("0") << 0 << "_8.png";
        QTest::newRow("1") << 1 << "_21.png";
        QTest::newRow("2") << 2 << "_22.png";
        QTest::newRow("3") << 3 << "_23.png";
        QTest::newRow("4") << 4 << "_24.png";
        QTest::newRow("5") << 5 << "_27.png";
        QTest::newRow("6") << 6 << "_8.png";
    }

    void chip_picture_follows_the_style()
    {
        QFETCH(int, style);
        QFETCH(QString, suffix);
        // Set before the table is built so the new stack picks the style up; init() sets it back
        // to 0 for the next row.
        Singleton<setting>::instance()->set_user_jeton_style(SP3, style);
        table t;
        t.place(SP3, J::EC02, 1, 1);
        QCOMPARE(t.stack(SP3, J::EC02)->info().picture, suffix);
    }

    // Right-click takes one chip: 3 chips of 2 become 2, the credit goes from 994 to 996 and the
    // stake from 6 to 4.
    void right_click_takes_one_chip()
    {
        table t;
        t.place(SP1, J::PL05, 2, 3);
        QTest::mouseClick(t.stack(SP1, J::PL05), Qt::RightButton);
        QCOMPARE(t.stack(SP1, J::PL05)->get_count(), 2);
        QCOMPARE(t.players.get_player_credit(SP1), 996LL);
        QCOMPARE(t.players.get_player_seeded(SP1), 4LL);
    }

    // Pins the stack that was deleted inside its own mouse handler when its
    // last chip was clicked away.
    void last_chip_removed_by_its_own_click()
    {
        // A stack of one chip, so the first press removes it entirely.
        table t;
        t.place(SP1, J::PL05, 2, 1);
        QPointer<jeton_button> b = t.stack(SP1, J::PL05);
        // A press alone, with no release, already takes the chip.
        QTest::mousePress(b, Qt::RightButton);
        // players_control stops returning the stack at once, though the widget still exists.
        QVERIFY(!t.stack(SP1, J::PL05));
        QVERIFY(b);               // still alive until the event loop runs
        // The stack is hidden at once and only deleted once deferred deletes run, so the press
        // handler never runs on a freed object.
        QVERIFY(b->isHidden());
        // The one chip of 2 is given back, so credit and stake return to 1000 and 0.
        QCOMPARE(t.players.get_player_credit(SP1), 1000LL);
        QCOMPARE(t.players.get_player_seeded(SP1), 0LL);
        flush_deferred_deletes();
        QVERIFY(!b);
    }

    // Three chips of 1: the press takes the first, and each of the two fired repeat steps takes
    // one more.
    void holding_the_right_button_clears_the_stack_once()
    {
        table t;
        t.place(SP1, J::PL05, 1, 3);
        QPointer<jeton_button> b = t.stack(SP1, J::PL05);
        QSignalSpy updates(&t.players, &players_control::player_credit_seeded_update);
        held_timers repeat;
        // From here on, the repeat timers of this stack appear in running() and can be fired by
        // hand instead of waiting for real time.
        repeat.hold(b);
        QTest::mousePress(b, Qt::RightButton);
        for (int step = 0; step < 2; ++step) {
            // Exactly one repeat timer is expected before each step.
            QCOMPARE(repeat.running().size(), 1);
            QVERIFY(held_timers::fire(repeat.running().at(0)));
        }
        // The step that took the last chip stopped the repeat.
        QVERIFY(repeat.running().isEmpty());
        // One update per chip taken: the press and two steps make 3, and the credit is back to
        // 1000.
        QCOMPARE(updates.count(), 3);
        QCOMPARE(t.players.get_player_credit(SP1), 1000LL);
        QVERIFY(!t.stack(SP1, J::PL05));
        flush_deferred_deletes();
        QVERIFY(!b);
    }

    // A credit of 3 and one chip of 1 placed leave 2, enough for two more chips.
    void holding_the_left_button_adds_while_the_credit_lasts()
    {
        table t(3);
        t.place(SP1, J::PL05, 1, 1);
        jeton_button *b = t.stack(SP1, J::PL05);
        held_timers repeat;
        repeat.hold(b);
        QTest::mousePress(b, Qt::LeftButton);
        // The press adds a chip at once, leaving a credit of 1.
        QCOMPARE(b->get_count(), 2);   // at once
        QCOMPARE(repeat.running().size(), 1);
        QTimer *step = repeat.running().at(0);
        QVERIFY(held_timers::fire(step));
        // The first step adds the last affordable chip, so the credit is 0.
        QCOMPARE(b->get_count(), 3);
        QVERIFY(held_timers::fire(step));
        QVERIFY(held_timers::fire(step));
        // Both later steps still fire, but with no credit left the count stays at 3.
        QCOMPARE(b->get_count(), 3);
        QCOMPARE(t.players.get_player_credit(SP1), 0LL);
        // Released so the repeat stops before the table is destroyed.
        QTest::mouseRelease(b, Qt::LeftButton);
    }

    // SP1 is the current player here; clicks on SP3's stack are expected to act on SP1's own stack
    // on the same place.
    void click_on_another_players_stack_acts_for_the_current_player()
    {
        table t;
        t.place(SP3, J::PL17, 5, 2);
        jeton_button *theirs = t.stack(SP3, J::PL17);
        held_timers repeat;
        repeat.hold(theirs);
        QTest::mousePress(theirs, Qt::LeftButton);
        // A press on another player's stack starts no repeat.
        QVERIFY(repeat.running().isEmpty());   // the pressed stack does not repeat
        QTest::mouseRelease(theirs, Qt::LeftButton);
        // The left click gives SP1 one chip at the pressed stack's value of 5, so SP1's credit is
        // 995, while SP3's stack keeps 2 chips and SP3's credit stays at 1000 minus 10.
        QCOMPARE(t.stack(SP1, J::PL17)->get_count(), 1);
        QCOMPARE(t.stack(SP1, J::PL17)->get_value(), 5);
        QCOMPARE(t.players.get_player_credit(SP1), 995LL);
        QCOMPARE(theirs->get_count(), 2);
        QCOMPARE(t.players.get_player_credit(SP3), 990LL);

        // Right-clicking the same foreign stack takes SP1's only chip there, removes SP1's stack
        // and returns the 5.
        QTest::mouseClick(theirs, Qt::RightButton);
        flush_deferred_deletes();
        QVERIFY(!t.stack(SP1, J::PL17));
        QCOMPARE(t.players.get_player_credit(SP1), 1000LL);
        QCOMPARE(theirs->get_count(), 2);
    }

    // path chooses how the chips arrive: a direct placement, a left click on SP3's stack on the
    // same place, or a free placement.
    void chips_of_another_value_join_a_stack_data()
    {
        QTest::addColumn<int>("stack_value");
        QTest::addColumn<int>("stack_count");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("path");   // "placement", "click on another stack", "freed prison chip"
        QTest::addColumn<int>("joined_value");
        QTest::addColumn<int>("joined_count");
        // In each row the joined stack keeps value times count equal to the old amount plus the
        // added one, and the joined value divides both values; for example 4 x 1 plus 10 x 2 is
        // 24, shown as 12 chips of 2.
        QTest::newRow("same value") << 2 << 1 << 2 << 3 << "placement" << 2 << 4;
        QTest::newRow("piece on a stack of 2, by click") << 2 << 1 << 1 << 1 << "click on another stack" << 1 << 3;
        QTest::newRow("2 on a stack of pieces, by click") << 1 << 3 << 2 << 1 << "click on another stack" << 1 << 5;
        // 2 x 2 plus 5 x 1 is 9; only a value of 1 divides both 2 and 5, so the stack becomes 9
        // chips of 1.
        QTest::newRow("5 on a stack of 2") << 2 << 2 << 5 << 1 << "placement" << 1 << 9;
        QTest::newRow("10 on a stack of 4") << 4 << 1 << 10 << 2 << "placement" << 2 << 12;
        // A free chip of 1 on a stack of 2 also splits the stack into 3 chips of 1, without
        // charging the credit.
        QTest::newRow("freed prison chip of another value") << 2 << 1 << 1 << 1 << "freed prison chip" << 1 << 3;
        QTest::newRow("freed prison chip of the same value") << 2 << 1 << 2 << 1 << "freed prison chip" << 2 << 2;
    }

    // Regression: a chip of another value grew the stack by its count at the
    // stack's own value, while the credit and the stake moved by its own
    // value: table and stake drifted apart.
    void chips_of_another_value_join_a_stack()
    {
        QFETCH(int, stack_value);
        QFETCH(int, stack_count);
        QFETCH(int, value);
        QFETCH(int, count);
        QFETCH(QString, path);
        QFETCH(int, joined_value);
        QFETCH(int, joined_count);
        table t;
        // A second stack worth 1 makes the stake include more than the stack under test, so a
        // count that drifts shows up in the totals.
        t.place(SP1, J::EC01, 1, 1);   // another stack of the player
        t.place(SP1, J::PL17, stack_value, stack_count);
        const qint64 credit = t.players.get_player_credit(SP1);
        // The amount on the table before the join, for example 1 + 4 x 1 = 5 in the row with 10 on
        // a stack of 4.
        const qint64 on_table = 1 + qint64(stack_value) * stack_count;
        const bool free = path == QLatin1String("freed prison chip");
        if (path == QLatin1String("click on another stack")) {
            // In the click rows, count is 1 and the click adds one chip of SP3's value to SP1's
            // stack.
            t.place(SP3, J::PL17, value, 1);
            QTest::mouseClick(t.stack(SP3, J::PL17), Qt::LeftButton);
        } else {
            t.players.set_jeton(&t.parent, J::PL17, SP1, general_setting::SET_JETON, value, count, free);
        }
        const jeton_button *joined = t.stack(SP1, J::PL17);
        QCOMPARE(joined->get_value(), joined_value);
        QCOMPARE(joined->get_count(), joined_count);
        const qint64 added = qint64(value) * count;
        // The joined stack plus the other stack must equal the total before plus what was added: 2
        // x 12 + 1 = 25 = 5 + 20.
        QCOMPARE(qint64(joined_value) * joined_count + 1, on_table + added);
        QCOMPARE(t.players.get_player_seeded(SP1), on_table + added);
        QCOMPARE(t.players.get_player_credit(SP1), free ? credit : credit - added);

        // A chip taken off gives back one chip of the stack's value.
        QTest::mouseClick(t.stack(SP1, J::PL17), Qt::RightButton);
        // One chip taken off returns the joined value, not the value that was added: 2 in the row
        // with 10 on a stack of 4, leaving a stake of 23.
        QCOMPARE(t.players.get_player_seeded(SP1), on_table + added - joined_value);
        QCOMPARE(t.players.get_player_credit(SP1), (free ? credit : credit - added) + joined_value);
    }

    // With betting closed, a left click, a right click and a REMOVE_JETON call must all leave the
    // 2 chips and emit no update.
    void clicks_need_open_betting()
    {
        table t;
        t.place(SP1, J::PL05, 1, 2);
        t.players.set_betting_open_all(false);
        QSignalSpy updates(&t.players, &players_control::player_credit_seeded_update);
        QTest::mouseClick(t.stack(SP1, J::PL05), Qt::LeftButton);
        QTest::mouseClick(t.stack(SP1, J::PL05), Qt::RightButton);
        t.players.set_jeton(&t.parent, J::PL05, SP1, general_setting::REMOVE_JETON, 1, 1, false);
        QCOMPARE(t.stack(SP1, J::PL05)->get_count(), 2);
        QCOMPARE(updates.count(), 0);
        QVERIFY(!t.players.get_betting_open(SP1));
    }

    void clear_and_reset()
    {
        // Set before the table is built; init() sets it back afterwards.
        Singleton<setting>::instance()->set_setzart(1);
        table t;
        t.place(SP2, J::PL05, 2, 3);
        t.place(SP2, J::DZ01, 1, 4);
        // Clearing gives back both stacks, 2 x 3 + 1 x 4 = 10, so the credit is 1000 again and the
        // stake is 0.
        t.players.clear_jetons(SP2);
        flush_deferred_deletes();
        QCOMPARE(t.live_stacks(), 0);
        QCOMPARE(t.players.get_player_credit(SP2), 1000LL);
        QCOMPARE(t.players.get_player_seeded(SP2), 0LL);

        t.place(SP4, J::PL05, 1, 1);
        QSignalSpy updates(&t.players, &players_control::player_credit_seeded_update);
        // The reset sets every credit to 4000 and every stake to 0, emits 8 updates, and removes
        // SP4's stack as well.
        t.players.reset_all_players();
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(t.players.get_player_credit(static_cast<player_names>(p)), 4000LL);
            QCOMPARE(t.players.get_player_seeded(static_cast<player_names>(p)), 0LL);
        }
        QCOMPARE(updates.count(), 8);
        QVERIFY(!t.stack(SP4, J::PL05));
    }

    void remove_after_coup_data()
    {
        QTest::addColumn<bool>("to_win");
        QTest::newRow("to win") << true;
        QTest::newRow("not to win") << false;
    }

    // SP2 has replay on and SP1 does not; jeton_to_win decides whether stakes stay on after the
    // coup.
    void remove_after_coup()
    {
        QFETCH(bool, to_win);
        Singleton<setting>::instance()->set_jeton_to_win(to_win);
        table t;
        t.players.set_player_replay(SP2, true);
        t.place(SP1, J::PL05, 1, 2);
        t.place(SP2, J::PL05, 1, 3);
        t.players.players_finished_with_set();   // the throw: what the replay repeats
        t.players.remove_jetons_after_coup();
        // With jeton_to_win, SP1's stack goes and both stakes drop to 0; without it both stacks
        // and stakes stay (2 and 3).
        QCOMPARE(t.stack(SP1, J::PL05) != nullptr, !to_win);
        // SP2's stack stays in both rows, even when its stake has been set to 0.
        QVERIFY(t.stack(SP2, J::PL05));
        QCOMPARE(t.players.get_player_seeded(SP1), to_win ? 0LL : 2LL);
        QCOMPARE(t.players.get_player_seeded(SP2), to_win ? 0LL : 3LL);
    }

    // A system-game player's stack taken off when the coup closes or by the
    // settlement waits for the game's next bet. Pins that such a stack
    // shows the new bet, lies above what was placed after it, and never
    // stays on the table when no bet takes it up (not even for one painted
    // picture), nor once betting opens.
    void stacks_set_aside_for_system_games_data()
    {
        QTest::addColumn<bool>("settled");   // lost in the settlement, else removed at the close
        QTest::addColumn<int>("next_bet");    // chips on the same place; 0: none
        QTest::addColumn<bool>("painted");   // the event loop ran before the next bet
        QTest::newRow("close, same bet") << false << 2 << false;
        QTest::newRow("close, other bet") << false << 5 << false;
        QTest::newRow("close, no bet") << false << 0 << false;
        QTest::newRow("close, painted, no bet") << false << 0 << true;
        QTest::newRow("close, painted, same bet") << false << 2 << true;
        QTest::newRow("lost, same bet") << true << 2 << true;
        QTest::newRow("lost, no bet") << true << 0 << true;
    }

    // The rows vary how the stack leaves (settlement or close), whether the event loop runs before
    // the next bet, and the size of that bet.
    void stacks_set_aside_for_system_games()
    {
        QFETCH(bool, settled);
        QFETCH(int, next_bet);
        QFETCH(bool, painted);
        Singleton<setting>::instance()->set_jeton_to_win(true);
        table t;
        // SP2 plays a system game, so its stacks are set aside instead of deleted.
        t.players.set_player_state(SP2, 1);
        t.place(SP2, J::PL05, 1, 2);
        // QPointer turns null if the widget is deleted, which tells set-aside apart from deletion.
        QPointer<jeton_button> first = t.stack(SP2, J::PL05);
        // Betting is closed for the coup; reopening it below is what discards the stacks no bet
        // took up.
        t.players.set_betting_open_all(false);
        if (settled)
            t.players.evaluate_coup(Singleton<number_collection>::instance()->get_hit_property(17));
        t.players.remove_jetons_after_coup();
        // In both paths the stack leaves the player's lookup and the stake drops to 0.
        QVERIFY(!t.stack(SP2, J::PL05));
        QCOMPARE(t.players.get_player_seeded(SP2), 0LL);
        if (painted) {
            QCoreApplication::processEvents();
            // After the event loop runs, the set-aside stack is either gone or hidden, never
            // shown.
            QVERIFY(!first || first->isHidden());
        }
        // Placed after the stack: a stack made now would lie above it.
        QWidget cover(&t.parent);
        cover.setGeometry(first->geometry().adjusted(5, 5, 5, 5));
        cover.show();
        if (next_bet > 0) {
            t.place(SP2, J::PL05, 1, next_bet);
            jeton_button *stack = t.stack(SP2, J::PL05);
            QVERIFY(stack);
            QVERIFY(stack->isVisible());
            QCOMPARE(stack->get_count(), next_bet);
            QVERIFY(stack->info().system_set);
            // A stack reused for the bet must end up last among parent's children, above the
            // cover, as a newly made stack would.
            QCOMPARE(t.parent.children().constLast(), stack);
            QCOMPARE(t.players.get_player_seeded(SP2), qint64(next_bet));
        }
        t.players.set_betting_open_all(true);
        flush_deferred_deletes();
        // After betting opens only a stack that took a bet is shown.
        QCOMPARE(t.live_stacks(), next_bet > 0 ? 1 : 0);
        // In every row exactly one stack widget remains: the reused one, or a hidden one kept for
        // later bets.
        QCOMPARE(t.parent.findChildren<jeton_button *>().size(), 1);
    }

    // A system game's bet on a place without a stack of its own takes up a
    // stack the player had on another place (one the settlement took off
    // first) instead of making one; what no bet takes up leaves the table
    // when betting opens.
    void stacks_set_aside_serve_other_places_data()
    {
        QTest::addColumn<bool>("lost");               // PL06 lost in the settlement, PL05 removed at the close
        QTest::addColumn<QList<int>>("next_bets");   // places of the next coup, in order
        QTest::addColumn<QList<int>>("taken_from");  // the place each stack stood on; -1 made anew, -2 either

        QTest::newRow("same places") << false << QList<int>{J::PL05, J::PL06} << QList<int>{J::PL05, J::PL06};
        QTest::newRow("other place") << false << QList<int>{J::PL17} << QList<int>{-2};
        QTest::newRow("other place, the lost one first") << true << QList<int>{J::PL17} << QList<int>{J::PL06};
        QTest::newRow("other places, then the same") << false << QList<int>{J::PL17, J::PL20, J::PL05}
                                                     << QList<int>{-2, -2, -1};
    }

    // SP2, in system play, has 2 chips on PL05 and on PL06; each row then bets 3 chips of 1 on the
    // listed places.
    void stacks_set_aside_serve_other_places()
    {
        QFETCH(bool, lost);
        QFETCH(QList<int>, next_bets);
        QFETCH(QList<int>, taken_from);
        table t;
        t.players.set_player_state(SP2, 1);
        t.place(SP2, J::PL05, 1, 2);
        t.place(SP2, J::PL06, 1, 2);
        // Guarded pointers keep the original widgets to compare with whatever serves the next
        // bets.
        const QMap<int, QPointer<jeton_button>> before{{J::PL05, t.stack(SP2, J::PL05)},
                                                       {J::PL06, t.stack(SP2, J::PL06)}};
        t.players.set_betting_open_all(false);
        if (lost) {
            // The settlement in which, per the row label, PL06 is lost; its stack leaves the
            // lookup before the close.
            const number_hit_property hit = Singleton<number_collection>::instance()->get_hit_property(5);
            t.players.evaluate_coup(hit);
            QVERIFY(!t.stack(SP2, J::PL06));
        }
        t.players.remove_jetons_after_coup();
        number_collection *numbers = Singleton<number_collection>::instance();
        for (int i = 0; i < next_bets.size(); ++i) {
            const auto place = static_cast<J::jeton_names>(next_bets.at(i));
            t.place(SP2, place, 1, 3);
            jeton_button *stack = t.stack(SP2, place);
            QVERIFY(stack);
            // A place of 0 or more names the exact widget expected; -1 means a widget not among
            // the originals; -2 means one of the two originals.
            if (taken_from.at(i) >= 0)
                QCOMPARE(stack, before.value(taken_from.at(i)).data());
            else
                QCOMPARE(before.values().contains(stack), taken_from.at(i) == -2);
            // No widget may serve two places at once.
            for (int j = 0; j < i; ++j)
                QVERIFY(t.stack(SP2, static_cast<J::jeton_names>(next_bets.at(j))) != stack);
            QCOMPARE(stack->info().jeton, int(place));
            QCOMPARE(stack->get_count(), 3);
            // A reused widget must have moved to its new place's position and show its new place
            // and count.
            QCOMPARE(stack->pos(), numbers->get_jeton_position(SP2, place));
            QVERIFY(stack->isVisible());
        }
        t.players.set_betting_open_all(true);
        flush_deferred_deletes();
        QCOMPARE(t.live_stacks(), next_bets.size());
        // Both originals stay as children, reused or hidden, so the total is at least 2; for three
        // bets one more is made, giving 3.
        QCOMPARE(t.parent.findChildren<jeton_button *>().size(), qMax(2, next_bets.size()));
    }

    // The stacks no bet took up before betting opened wait hidden, a few of
    // them, for the bets of later coups of any player that find no stack
    // set aside: taken up, such a stack is the stack a bet makes anew, in
    // look, place and order among its siblings.
    void stacks_kept_from_earlier_coups_data()
    {
        QTest::addColumn<int>("kept");           // places of the first coup, all kept or not
        QTest::addColumn<int>("player");         // who bets on PL20 two coups later
        QTest::addColumn<bool>("other_scale");   // the table's scale changed meanwhile
        QTest::newRow("the same player") << 2 << int(SP2) << false;
        QTest::newRow("another player") << 2 << int(SP4) << false;
        QTest::newRow("more than are kept") << 36 << int(SP3) << false;
        QTest::newRow("another scale") << 2 << int(SP2) << true;
    }

    // kept stacks are set aside in the first coup; two coups later the bettor bets 3 chips of 5 on
    // PL20, possibly at another scale.
    void stacks_kept_from_earlier_coups()
    {
        QFETCH(int, kept);
        QFETCH(int, player);
        QFETCH(bool, other_scale);
        const auto bettor = static_cast<player_names>(player);
        Singleton<setting>::instance()->set_jeton_to_win(true);
        table t;
        // A fixed scale of 1.0, so the reference stack below can be built at the same scale.
        t.players.set_scale_factor(1.0);
        t.players.set_player_state(SP2, 1);
        t.players.set_player_state(bettor, 1);
        QList<QPointer<jeton_button>> first;
        for (int i = 0; i < kept; ++i) {
            // Consecutive places from PL01, one stack of 2 chips each.
            t.place(SP2, static_cast<J::jeton_names>(J::PL01 + i), 1, 2);
            first.append(t.stack(SP2, static_cast<J::jeton_names>(J::PL01 + i)));
        }
        t.players.set_betting_open_all(false);
        t.players.remove_jetons_after_coup();
        t.players.set_betting_open_all(true);   // no bet took them up
        flush_deferred_deletes();
        const QList<jeton_button *> waiting = t.parent.findChildren<jeton_button *>();
        // The test allows between min(kept, 2) and min(kept, 32) waiting stacks; with 36 set
        // aside, some must be deleted.
        QVERIFY(waiting.size() <= qMin(kept, 32));
        QVERIFY(waiting.size() >= qMin(kept, 2));
        QCOMPARE(t.live_stacks(), 0);
        int deleted = 0;
        for (const QPointer<jeton_button> &stack : first)
            deleted += stack ? 0 : 1;
        // Every stack that is not waiting must have been deleted, so none leaks as an unseen
        // child.
        QCOMPARE(deleted, kept - waiting.size());

        // A coup without bets of the player leaves them waiting.
        t.players.set_betting_open_all(false);
        t.players.remove_jetons_after_coup();
        t.players.set_betting_open_all(true);
        flush_deferred_deletes();
        // A second coup without bets must leave exactly the same list of waiting widgets.
        QCOMPARE(t.parent.findChildren<jeton_button *>(), waiting);

        if (other_scale)
            t.players.set_scale_factor(0.5);
        // The cover spans the whole parent and is shown last, so a reused stack must rise above it
        // to pass the check below.
        QWidget cover(&t.parent);
        cover.setGeometry(t.parent.rect());
        cover.show();
        t.place(bettor, J::PL20, 5, 3);
        jeton_button *stack = t.stack(bettor, J::PL20);
        QVERIFY(stack);
        QCOMPARE(waiting.contains(stack), !other_scale);
        QVERIFY(stack->isVisible());
        QCOMPARE(t.parent.children().constLast(), stack);

        // What a stack made for the same bet would be.
        jeton_button made(stack->info(), other_scale ? 0.5 : 1.0, &t.parent);
        made.show();
        QCOMPARE(stack->geometry(), made.geometry());
        QCOMPARE(stack->info().player, int(bettor));
        QCOMPARE(stack->info().jeton, int(J::PL20));
        QCOMPARE(stack->get_count(), 3);
        QCOMPARE(stack->get_value(), 5);
        QVERIFY(stack->info().system_set);
        // Same geometry and same pixels: a reused stack must look exactly like a new one.
        QCOMPARE(stack->grab().toImage(), made.grab().toImage());
        // The taken-up stack and the reference are the only shown stacks.
        QCOMPARE(t.live_stacks(), 2);
    }

    // A supershort coup is settled before the window paints again: a system
    // game's stack taken up and set aside again in between leaves the
    // window as it was and repaints nothing beneath it; one still on the
    // table is painted with the next paint. A paint of what lies beneath in
    // between (the table repainted for another reason) shows the stack no
    // more than the window's paint would.
    void stacks_taken_up_are_painted_if_still_on_the_table_data()
    {
        QTest::addColumn<bool>("lost");            // settled again before the window paints
        QTest::addColumn<bool>("paint_between");   // the table beneath painted after the bet
        QTest::newRow("lost before the paint") << true << false;
        QTest::newRow("lost after a paint beneath") << true << true;
        QTest::newRow("on the table at the paint") << false << false;
        QTest::newRow("on the table, a paint beneath first") << false << true;
    }

    void stacks_taken_up_are_painted_if_still_on_the_table()
    {
        QFETCH(bool, lost);
        QFETCH(bool, paint_between);
        // The settlement in which, per the comments, SP2's PL05 stack is lost.
        const number_hit_property miss = Singleton<number_collection>::instance()->get_hit_property(17);
        table t;
        // Made before any stack, so stacks lie above it in child order.
        painted_table beneath(&t.parent);
        beneath.setGeometry(t.parent.rect());
        beneath.show();
        t.players.set_player_state(SP2, 1);
        t.place(SP2, J::PL05, 1, 2);
        QPointer<jeton_button> stack = t.stack(SP2, J::PL05);
        t.players.set_betting_open_all(false);
        t.players.evaluate_coup(miss);
        QVERIFY(stack && stack->isHidden());
        // Lets the window paint the table without the stack, which becomes the reference picture.
        run_event_loop();
        const QImage before = window_pixels(t.parent);
        beneath.paints = 0;

        t.place(SP2, J::PL05, 1, 3);
        // The next bet takes up the hidden stack instead of making a new one.
        QCOMPARE(t.stack(SP2, J::PL05), stack.data());
        QVERIFY(stack->isVisible());
        if (paint_between)
            beneath.repaint();
        if (lost)
            t.players.evaluate_coup(miss);
        QCOMPARE(stack->isHidden(), lost);
        run_event_loop();

        const QImage after = window_pixels(t.parent);
        // beneath must stay unpainted only when the stack was lost again and no repaint came in
        // between.
        QCOMPARE(beneath.paints == 0, lost && !paint_between);
        // The window changes only if the stack is still on the table when it paints.
        QCOMPARE(after == before, lost);
        const QImage fresh = t.parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The grabbed window must match a fresh render, so no stale stack shows after either
        // sequence.
        QCOMPARE(after, fresh);
    }

    // The stacks of two system games on one place overlap. Taken up again,
    // the later bet's stack lies above the other one, as stacks made in
    // that order would.
    void stacks_taken_up_stack_in_the_order_of_the_bets_data()
    {
        QTest::addColumn<bool>("same_order");   // the second coup bets in the order of the first
        QTest::newRow("same order") << true;
        QTest::newRow("other order") << false;
    }

    // Two system players bet on PL05 in the first coup; the second coup bets in the same or the
    // reverse order.
    void stacks_taken_up_stack_in_the_order_of_the_bets()
    {
        QFETCH(bool, same_order);
        table t;
        t.players.set_player_state(SP1, 1);
        t.players.set_player_state(SP2, 1);
        t.place(SP1, J::PL05, 1, 1);
        t.place(SP2, J::PL05, 1, 1);
        QVERIFY(t.stack(SP1, J::PL05)->geometry().intersects(t.stack(SP2, J::PL05)->geometry()));
        t.players.set_betting_open_all(false);
        t.players.remove_jetons_after_coup();
        const player_names first = same_order ? SP1 : SP2;
        const player_names second = same_order ? SP2 : SP1;
        t.place(first, J::PL05, 1, 2);
        t.place(second, J::PL05, 1, 2);
        const QObjectList &children = t.parent.children();
        // The later bettor's stack must come later among parent's children, so it is drawn above
        // the other.
        QVERIFY(children.indexOf(t.stack(second, J::PL05)) > children.indexOf(t.stack(first, J::PL05)));
        // Both stacks are taken up again, so no third widget is made.
        QCOMPARE(t.parent.findChildren<jeton_button *>().size(), 2);
    }

    // SP1 stakes 5 x 2 + 10 x 1 = 20 and SP3 stakes 1 x 4 = 4; SP2 is made current so the replay's
    // temporary switch shows.
    void throw_sends_the_stakes_and_replay_charges_them_again()
    {
        table t;
        t.place(SP1, J::PL05, 5, 2);
        t.place(SP1, J::PL06, 10, 1);
        t.place(SP3, J::PL07, 1, 4);
        t.players.set_player_replay(SP1, true);
        t.players.select_player(SP2);

        QSignalSpy stakes(&t.players, &players_control::players_seeded_to_storage);
        t.players.players_finished_with_set();
        QCOMPARE(stakes.count(), 1);
        // One emission carries the four stakes in player order: 20, 0, 4, 0.
        QCOMPARE(stakes.at(0), (QList<QVariant>{20LL, 0LL, 4LL, 0LL}));

        QList<player_names> current_during_update;
        // Records the current player at each update during the replay.
        connect(&t.players, &players_control::player_credit_seeded_update, &t.parent,
                [&] { current_during_update << t.players.get_current_player(); });
        QSignalSpy finished(&t.players, &players_control::replay_setting_finish);
        t.players.checksReplay();
        // SP1's two placements are replayed as SP1, so SP1 pays 20 again: credit 960, stake 40.
        QCOMPARE(current_during_update, (QList<player_names>{SP1, SP1}));
        QCOMPARE(t.players.get_player_credit(SP1), 1000LL - 20 - 20);
        QCOMPARE(t.players.get_player_seeded(SP1), 40LL);
        // After the replay the current player is SP2 again and the finish signal has fired once.
        QCOMPARE(t.players.get_current_player(), SP2);
        QCOMPARE(finished.count(), 1);

        // A player without replay has lost the snapshot.
        t.players.set_player_replay(SP3, true);
        t.players.set_player_replay(SP1, false);
        t.players.checksReplay();
        // SP3's credit stays at 1000 - 4 = 996: no second charge for SP3.
        QCOMPARE(t.players.get_player_credit(SP3), 996LL);
    }

    void player_states()
    {
        table t;
        QSignalSpy changed(&t.players, &players_control::player_changed);
        QSignalSpy recreate(&t.players, &players_control::recreate_prison_jetons);
        // Selecting another player emits player_changed once.
        t.players.select_player(SP2);
        QCOMPARE(changed.count(), 1);
        t.players.set_player_replay(SP2, true);
        // Entering system play turns SP2's replay off and moves the current player back to SP1.
        t.players.set_player_state(SP2, 1);
        QCOMPARE(t.players.get_current_player(), SP1);
        QVERIFY(!t.players.get_player_replay(SP2));
        QCOMPARE(t.players.get_player_state(SP1), 0);
        QCOMPARE(t.players.get_player_state(SP2), 1);
        // SP1 reads 0 and SP3, never set, reads 2.
        QCOMPARE(t.players.get_player_state(SP3), 2);
        QCOMPARE(changed.count(), 2);

        t.players.select_player(SP2);   // a system game's player cannot be chosen
        QCOMPARE(t.players.get_current_player(), SP1);
        for (player_names p : {SP1, SP3, SP4})
            t.players.set_player_state(p, 1);
        QCOMPARE(t.players.get_current_player(), NO_PLAYER);
        t.players.set_player_state(SP3, 2);
        QCOMPARE(t.players.get_current_player(), SP3);
        // One recreate_prison_jetons emission per set_player_state call: SP2, SP1, SP3, SP4 and
        // SP3 again make 5, the last for SP3.
        QCOMPARE(recreate.count(), 5);
        QCOMPARE(recreate.last().at(0).value<player_names>(), SP3);

        // A temporary switch is undone by restore_player, which returns to SP3.
        t.players.switch_player_temporarily(SP4);
        QCOMPARE(t.players.get_current_player(), SP4);
        t.players.restore_player();
        QCOMPARE(t.players.get_current_player(), SP3);
    }

    void player_fields_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("player");
        // At scale 0, SP1's field covers x from 115 to 214 and y from 7 to 44; the other rows
        // probe the gap at 220, SP2 at 225 and the edges after 538 and below 44.
        QTest::newRow("player 1, top left") << 0.0 << QPoint(115, 7) << int(SP1);
        QTest::newRow("player 1, bottom right") << 0.0 << QPoint(214, 44) << int(SP1);
        QTest::newRow("between 1 and 2") << 0.0 << QPoint(220, 20) << int(NO_PLAYER);
        QTest::newRow("player 2") << 0.0 << QPoint(225, 7) << int(SP2);
        QTest::newRow("player 3") << 0.0 << QPoint(430, 30) << int(SP3);
        QTest::newRow("player 4, bottom right") << 0.0 << QPoint(538, 44) << int(SP4);
        QTest::newRow("right of player 4") << 0.0 << QPoint(539, 44) << int(NO_PLAYER);
        QTest::newRow("below") << 0.0 << QPoint(150, 45) << int(NO_PLAYER);
        // At scale 0.1 the edges move inward to x 103 to 192 and y 6 to 39.
        QTest::newRow("scaled, top left") << 0.1 << QPoint(103, 6) << int(SP1);
        QTest::newRow("scaled, bottom right") << 0.1 << QPoint(192, 39) << int(SP1);
        QTest::newRow("scaled, right of player 1") << 0.1 << QPoint(193, 39) << int(NO_PLAYER);
        QTest::newRow("scaled, below") << 0.1 << QPoint(103, 40) << int(NO_PLAYER);
    }

    void player_fields()
    {
        QFETCH(double, scale);
        QFETCH(QPoint, point);
        QFETCH(int, player);
        table t;
        t.players.set_scale_factor(scale);
        // The expected player must not already be current, so a hit shows as a change: SP2, or SP3
        // when SP2 is expected.
        t.players.select_player(SP2);
        if (player == SP2)
            t.players.select_player(SP3);
        QSignalSpy view(&t.players, &players_control::change_play_statistic_view);
        const player_names before = t.players.get_current_player();
        // A miss emits nothing and keeps the current player; a hit emits one view change and
        // selects that player.
        t.players.player_selection(point);
        if (player == NO_PLAYER) {
            QCOMPARE(view.count(), 0);
            QCOMPARE(t.players.get_current_player(), before);
        } else {
            QCOMPARE(view.count(), 1);
            QCOMPARE(t.players.get_current_player(), static_cast<player_names>(player));
        }
    }

    void prison_chips()
    {
        // Set before the table is built; init() sets it back afterwards.
        Singleton<setting>::instance()->set_setzart(1);
        table t;
        // SP4 in system play gets prison chips of value 1; the others get chips of 2.
        t.players.set_player_state(SP4, 1);
        t.players.recreate_all_prison_jetons(&t.parent);
        number_collection *numbers = Singleton<number_collection>::instance();
        for (int p = 0; p < 4; ++p) {
            // Each player has chance_count prison chips in two kinds (single and double), all
            // hidden until used.
            for (int i = 0; i < players_control::chance_count; ++i) {
                for (const bool dbl : {false, true}) {
                    const jeton_button *b = t.players.get_prison_jeton(static_cast<player_names>(p), i, dbl);
                    QVERIFY(b);
                    QVERIFY(b->isHidden());
                    QCOMPARE(b->get_value(), p == SP4 ? 1 : 2);
                    QCOMPARE(b->info().system_set, p == SP4);
                    const auto code = static_cast<J::jeton_names>((dbl ? J::D_PRIS_EC01 : J::PRIS_EC01) + i);
                    // Single chips stand at PRIS_EC01 + i and double ones at D_PRIS_EC01 + i.
                    QCOMPARE(b->get_position(), numbers->get_jeton_position(p, code));
                }
            }
        }
        QPointer<jeton_button> old = t.players.get_prison_jeton(SP1, 0, false);
        // Recreating SP1's chips replaces its widgets and deletes the old ones.
        t.players.recreate_prison_jetons_for_player(SP1, &t.parent);
        QVERIFY(t.players.get_prison_jeton(SP1, 0, false) != old);
        flush_deferred_deletes();
        QVERIFY(!old);
        // The total is 4 players x chance_count x 2 kinds, so the replaced SP1 chips leave nothing
        // behind.
        QCOMPARE(t.parent.findChildren<jeton_button *>().size(), 48);
    }

    // Pins out-of-range access of the per-player arrays through "no player".
    void no_player_changes_nothing()
    {
        // Every call below with NO_PLAYER, with NO_JETON or with a prison place through set_jeton
        // must change nothing and make no widget.
        table t;
        QSignalSpy updates(&t.players, &players_control::player_credit_seeded_update);
        QSignalSpy recreate(&t.players, &players_control::recreate_prison_jetons);
        t.players.set_player_credit(NO_PLAYER, 5);
        t.players.set_player_replay(NO_PLAYER, true);
        t.players.set_system_output_active(NO_PLAYER, true);
        t.players.set_player_state(NO_PLAYER, 1);
        t.players.select_player(NO_PLAYER);
        t.players.player_add_score_to_credit(NO_PLAYER, 10);
        t.players.clear_jetons(NO_PLAYER);
        t.players.recreate_prison_jetons_for_player(NO_PLAYER, &t.parent);
        t.place(NO_PLAYER, J::PL05, 1, 1);
        t.place(SP1, J::NO_JETON, 1, 1);
        t.place(SP1, J::PRIS_EC01, 1, 1);
        QCOMPARE(t.players.get_player_credit(NO_PLAYER), 0LL);
        QCOMPARE(t.players.get_player_seeded(NO_PLAYER), 0LL);
        QVERIFY(!t.players.get_player_replay(NO_PLAYER));
        QVERIFY(!t.players.get_system_output_active(NO_PLAYER));
        QVERIFY(!t.players.get_betting_open(NO_PLAYER));
        // The getters for NO_PLAYER return 0, false, 2 or null, and no signal has fired.
        QCOMPARE(t.players.get_player_state(NO_PLAYER), 2);
        QVERIFY(!t.players.get_prison_jeton(NO_PLAYER, 0, false));
        QCOMPARE(updates.count(), 0);
        QCOMPARE(recreate.count(), 0);
        QCOMPARE(t.players.get_player_credit(SP1), 1000LL);
        QCOMPARE(t.parent.findChildren<jeton_button *>().size(), 0);

        // With every player in system play a click on a stack has nobody to act for.
        t.place(SP2, J::PL05, 1, 1);
        for (int p = 0; p < 4; ++p)
            t.players.set_player_state(static_cast<player_names>(p), 1);
        QCOMPARE(t.players.get_current_player(), NO_PLAYER);
        QTest::mouseClick(t.stack(SP2, J::PL05), Qt::LeftButton);
        QTest::mouseClick(t.stack(SP2, J::PL05), Qt::RightButton);
        // With no current player, both clicks leave the single chip and the single widget.
        QCOMPARE(t.stack(SP2, J::PL05)->get_count(), 1);
        QCOMPARE(t.parent.findChildren<jeton_button *>().size(), 1);
    }
};

// CORVANE_TEST_MAIN is given the test class; the moc include is needed because that Q_OBJECT class
// is defined in this .cpp file.
CORVANE_TEST_MAIN(tst_players_control)
#include "tst_players_control.moc"
