/*
 * Drives numberStorage through its test slots: the permanence it keeps newest first, the modes
 * that choose the next number (user selection, fixed zero, seeded random, load files), and play
 * through the nine load-file slots with their start options. Helpers write small coup files into
 * the working folder, build an active load-file state and pull numbers until no_number. Play
 * starts with set_load_file_state, which reads the main file at once. It goes on through
 * get_next_number, which moves to later slots and raises the loaded and ended signals that the
 * tests spy on. Settings sit in a shared singleton, so init restores the table form and
 * hand-change sign before each test.
 */
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include "app/setting.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"

namespace {

// Writes the file with Truncate, so a rerun or a later data row replaces what an earlier one left.
// It returns the name so a call can stand inline wherever a path is expected.
QString write_file(const QString &name, const QByteArray &content)
{
    QFile file(name);
    // qFatal stops the whole run, because every later check would read a missing or stale file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write a test file");
    file.write(content);
    return name;
}

// One coup a line, the numbers 1 to `coups` cycling through 1 to 36.
QString write_coups(const QString &name, int coups, bool marker_after_each = false)
{
    // One full round holds 36 lines, or 72 with a "-" line after each coup; coups beyond whole
    // rounds are cut from the front of a round.
    QByteArray round;
    for (int i = 1; i <= 36; ++i)
        round += QByteArray::number(i) + (marker_after_each ? "\n-\n" : "\n");
    QByteArray text = round.repeated(coups / 36);
    // Example: 10 coups with markers need 20 lines, so the cut falls after the 20th newline and
    // the text ends with "10\n-\n".
    const int rest_lines = (coups % 36) * (marker_after_each ? 2 : 1);
    int cut = 0;
    // Each pass moves cut just past the next newline, so cut ends as the length of the first
    // rest_lines lines.
    for (int line = 0; line < rest_lines; ++line)
        cut = round.indexOf('\n', cut) + 1;
    text += round.left(cut);
    return write_file(name, text);
}

// Only the active flag and the file list are set; every start option keeps its default, so such a
// state plays each file from its first coup.
numberStorage::load_file_state_type play_state(const QStringList &files)
{
    numberStorage::load_file_state_type state;
    state.loadfile_activ = true;
    state.loadfiles = files;
    return state;
}

// The loop ends only when get_next_number returns no_number, so this helper fits load-file play,
// where the tests expect the files to run out.
QList<int> draw_all(numberStorage &store)
{
    QList<int> numbers;
    for (int n = store.get_next_number(); n != numberStorage::no_number; n = store.get_next_number())
        numbers.append(n);
    return numbers;
}

} // namespace

class tst_number_storage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Tests change these shared settings, so each test starts from table form 0 and sign index
        // 0 again.
        Singleton<setting>::instance()->set_table_form(0);
        Singleton<setting>::instance()->set_hand_change_sign_index(0);
    }

    // Five numbers 5, 37, 12, 0, 99 are added oldest first; each row picks how many of the newest
    // to return and whether 0 and 37 (with_zero) or 99 (with_hand_change) count.
    void last_numbers_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("with_zero");
        QTest::addColumn<bool>("with_hand_change");
        QTest::addColumn<QList<int>>("expected");
        // Without 0, 37 and 99 only 5 and 12 remain, oldest first; the three missing places in
        // front are filled with -1.
        QTest::newRow("padded without zeros and hand changes") << 5 << false << false << QList<int>{-1, -1, -1, 5, 12};
        QTest::newRow("newest two with everything") << 2 << true << true << QList<int>{0, 99};
        // with_zero keeps both 0 and 37, so the newest three allowed numbers are 37, 12, 0.
        QTest::newRow("zeros and 00 without hand changes") << 3 << true << false << QList<int>{37, 12, 0};
        // The allowed numbers are 5, 12, 99; one -1 pads the list to four.
        QTest::newRow("hand changes without zeros") << 4 << false << true << QList<int>{-1, 5, 12, 99};
    }

    void last_numbers()
    {
        QFETCH(int, count);
        QFETCH(bool, with_zero);
        QFETCH(bool, with_hand_change);
        QFETCH(QList<int>, expected);
        numberStorage store;
        // An empty permanence returns an empty list, not a list padded with -1.
        QCOMPARE(store.get_last_numbers(count, with_zero, with_hand_change), QList<int>());
        for (int n : {5, 37, 12, 0, 99})
            store.add_number(n);
        // get_numbers lists newest first, while get_last_numbers above lists oldest first.
        QCOMPARE(store.get_numbers(), (QList<int>{99, 0, 12, 37, 5}));
        QCOMPARE(store.get_last_numbers(count, with_zero, with_hand_change), expected);
    }

    void permanence_takes_only_coup_numbers()
    {
        // Regression: -1 ("no number") and other values entered the permanence.
        numberStorage store;
        // Of these inputs only 17, 0, 37 and 99 should be kept; -1, 38, 100 and -5 are dropped.
        for (int n : {-1, 17, 38, 0, 100, 37, 99, -5})
            store.add_number(n);
        QCOMPARE(store.get_numbers(), (QList<int>{99, 37, 0, 17}));
        QCOMPARE(store.count_numbers(), 4);
        store.clear_numbers();
        QCOMPARE(store.count_numbers(), 0);
    }

    // A user selection is played before anything else; once its last number is drawn, the mode
    // saved when the selection began takes over again.
    void user_selection_comes_first_then_the_saved_mode()
    {
        numberStorage store;
        // Seeding makes the random draw that follows the selection repeatable.
        store.seed_random(7);
        store.set_user_selection({99, 17});
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_USER_SELECTION));
        // The selection text shows 99 as "--" and separates entries with " , ".
        QCOMPARE(store.get_user_selection_text(), QStringLiteral("-- , 17"));
        QCOMPARE(store.get_next_number(), 99);
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_USER_SELECTION));
        QCOMPARE(store.get_next_number(), 17);
        // After the last selected number the mode falls back to the saved one, here the default
        // MODE_RANDOM.
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_RANDOM));
        const int third = store.get_next_number();
        QVERIFY(third >= 0 && third <= 36);

        store.set_mode(numberStorage::MODE_ZERO);
        store.set_user_selection({5});
        store.set_user_selection({37, 99, 5});   // replaces the list, keeps the saved mode
        QCOMPARE(store.get_user_selection_text(), QStringLiteral("00 , -- , 5"));
        store.restore_mode();
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_ZERO));
        QCOMPARE(store.get_next_number(), 0);

        // An empty selection leaves nothing to draw, and the test expects -1.
        store.set_user_selection({});
        QCOMPARE(store.get_next_number(), -1);
    }

    void fixed_modes_and_remaining_files()
    {
        numberStorage store;
        // The state lists files, but loadfile_activ stays false, so the store must keep its random
        // mode and count no remaining files.
        numberStorage::load_file_state_type state;
        state.loadfiles = QStringList{QStringLiteral("a.inp"), QStringLiteral("b.inp")};
        store.set_load_file_state(state);   // not active
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_RANDOM));
        QCOMPARE(store.count_remaining_load_files(), 0);
        store.set_mode(numberStorage::MODE_ZERO);
        QCOMPARE(store.get_next_number(), 0);
        QCOMPARE(store.count_remaining_load_files(), 0);
        // A user selection alone does not make load files count either.
        store.set_user_selection({1});
        QCOMPARE(store.count_remaining_load_files(), 0);
        // The test expects mode 7 to make get_next_number return -1.
        store.set_mode(7);
        QCOMPARE(store.get_next_number(), -1);
    }

    void random_draws_cover_the_table_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("highest");
        // The French table draws 0 to 36; the American table adds 37, so it draws 0 to 37.
        QTest::newRow("french") << 0 << 36;
        QTest::newRow("american") << 1 << 37;
    }

    // Two stores with the same seed must draw the same 4000 numbers, all within the table's range,
    // and between them reach every value.
    void random_draws_cover_the_table()
    {
        QFETCH(int, table_form);
        QFETCH(int, highest);
        Singleton<setting>::instance()->set_table_form(table_form);
        numberStorage a;
        numberStorage b;
        a.seed_random(2024);
        b.seed_random(2024);
        QSet<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int n = a.get_next_number();
            QCOMPARE(b.get_next_number(), n);   // the same seed replays the same draws
            QVERIFY(n >= 0 && n <= highest);
            seen.insert(n);
        }
        // Counting distinct values proves every number from 0 to highest was drawn at least once,
        // so 37 values on the French table and 38 on the American.
        QCOMPARE(seen.size(), highest + 1);
    }

    void load_files_play_in_order_until_a_slot_gives_nothing()
    {
        // The main file's first line, "Haupt", is text and becomes info_line; its coups are 1 and
        // 2. follow1 holds 3, a hand-change marker and 4; slot 2 stays empty; slot 3 holds 9.
        const QString main_file = write_file(QStringLiteral("main.inp"), "Haupt\n1 2\n");
        const QString follow_1 = write_file(QStringLiteral("follow1.inp"), "3\n-\n4\n");
        const QString follow_3 = write_file(QStringLiteral("follow3.inp"), "9\n");
        numberStorage store;
        QSignalSpy loaded(&store, &numberStorage::next_load_file_is_loaded);
        QSignalSpy ended(&store, &numberStorage::last_number_from_file_loaded);

        // empty_load_files gives one empty string for each slot; here slots 0, 1 and 3 are filled.
        QStringList files = numberStorage::empty_load_files();
        files[0] = main_file;
        files[1] = follow_1;
        files[3] = follow_3;
        store.set_load_file_state(play_state(files));
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_LOAD_FILES));
        QCOMPARE(store.count_remaining_load_files(), 9);
        QCOMPARE(store.get_current_load_file_info().file_name, main_file);
        QCOMPARE(store.get_current_load_file_info().info_line, QStringLiteral("Haupt"));

        QCOMPARE(store.get_next_number(), 1);
        QCOMPARE(store.get_current_load_file_info().played_coups, 1);
        // Handing out the main file's last coup already reads slot 1, so the current info names
        // follow1 and counts its one marker.
        QCOMPARE(store.get_next_number(), 2);   // the follow file is read now
        QCOMPARE(loaded.count(), 0);            // the main file raises nothing
        QCOMPARE(store.count_remaining_load_files(), 8);
        QCOMPARE(store.get_current_load_file_info().file_name, follow_1);
        QCOMPARE(store.get_current_load_file_info().hand_changes, 1);

        QCOMPARE(store.get_next_number(), 3);
        // The loaded signal comes with the first coup taken from the follow file, with true as its
        // argument.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        // The "-" line in follow1 plays as 99.
        QCOMPARE(store.get_next_number(), 99);
        QCOMPARE(ended.count(), 0);
        // Slot 2 is empty, so the last coup of follow1 raises the end signal, and slot 3 with 9 is
        // never played.
        QCOMPARE(store.get_next_number(), 4);   // the empty slot 2 ends play here
        QCOMPARE(ended.count(), 1);
        QCOMPARE(store.get_next_number(), -1);
        QCOMPARE(loaded.count(), 1);
        // After play ends, the main file's slot is empty.
        QCOMPARE(store.get_load_file_state().loadfiles.constFirst(), QString());
    }

    // Three ways for a main file to yield no coup: the file is missing, it holds only a text line,
    // or a fixed start of 5 skips past its three coups.
    void a_main_file_without_entries_ends_play_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("fix_start");
        QTest::newRow("missing file") << QByteArray() << 0;
        QTest::newRow("only text") << QByteArray("Tisch 1\n") << 0;
        QTest::newRow("fixed start beyond the end") << QByteArray("1 2 3\n") << 5;
    }

    void a_main_file_without_entries_ends_play()
    {
        // Regression: such a main file handed out -1 for ever without the end signal.
        QFETCH(QByteArray, content);
        QFETCH(int, fix_start);
        // The file is removed first so the missing-file row does not find what an earlier row
        // wrote.
        QFile::remove(QStringLiteral("nothing.inp"));
        if (!content.isEmpty())
            write_file(QStringLiteral("nothing.inp"), content);
        numberStorage store;
        QSignalSpy ended(&store, &numberStorage::last_number_from_file_loaded);
        numberStorage::load_file_state_type state = play_state({QStringLiteral("nothing.inp"),
                                                                write_coups(QStringLiteral("next.inp"), 3)});
        // start_modus 1 is the fixed start; fix_start 0 in the first two rows skips nothing.
        state.start_modus = 1;
        state.fix_start = fix_start;
        store.set_load_file_state(state);
        // The end signal must already come from set_load_file_state, once, and no further draw may
        // raise it again; next.inp is never reached.
        QCOMPARE(ended.count(), 1);
        QCOMPARE(store.get_next_number(), -1);
        QCOMPARE(ended.count(), 1);
    }

    void a_follow_file_emptied_by_the_start_option_ends_play()
    {
        numberStorage store;
        QSignalSpy ended(&store, &numberStorage::last_number_from_file_loaded);
        numberStorage::load_file_state_type state =
            play_state({write_coups(QStringLiteral("long.inp"), 6), write_coups(QStringLiteral("short.inp"), 2),
                        write_coups(QStringLiteral("after.inp"), 6)});
        // The fixed start of 4 applies to each file: long.inp keeps 5 and 6, short.inp loses both
        // of its coups and ends play, so after.inp is never played.
        state.start_modus = 1;
        state.fix_start = 4;
        store.set_load_file_state(state);
        QCOMPARE(draw_all(store), (QList<int>{5, 6}));
        QCOMPARE(ended.count(), 1);
    }

    void load_next_file_skips_the_rest_of_a_file()
    {
        numberStorage store;
        QSignalSpy loaded(&store, &numberStorage::next_load_file_is_loaded);
        QSignalSpy ended(&store, &numberStorage::last_number_from_file_loaded);
        store.set_load_file_state(play_state({write_file(QStringLiteral("a.inp"), "1 2 3\n"),
                                              write_file(QStringLiteral("b.inp"), "4 5\n")}));
        QCOMPARE(store.get_next_number(), 1);
        // load_next_file drops the 2 and 3 still left in a.inp; the loaded signal waits until the
        // first coup of b.inp is drawn.
        store.load_next_file();
        QCOMPARE(store.count_remaining_load_files(), 1);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(store.get_next_number(), 4);
        QCOMPARE(loaded.count(), 1);
        // played_coups counts from the newly loaded file, not across files.
        QCOMPARE(store.get_current_load_file_info().played_coups, 1);
        // With no later file, skipping ends play at once and raises the end signal.
        store.load_next_file();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(store.get_next_number(), -1);
    }

    // Each case runs once with a single-dash marker fixture and once with a double-dash one,
    // chosen by sign_index. Played normally, the fixture yields 5, 99, 7, 99, 9, 11: four coups
    // and two markers.
    void start_options_data()
    {
        QTest::addColumn<int>("sign_index");
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("hand_changes");
        for (int sign : {0, 1}) {
            // Data tags must be unique, so each row name gets the marker style as its suffix.
            const QByteArray tag = sign == 0 ? " -" : " --";
            // Returns the new row by reference, so the values can be streamed straight onto it.
            const auto row = [&](const char *name) -> QTestData & { return QTest::newRow((QByteArray(name) + tag).constData()); };
            row("normal") << sign << 0 << 0 << 0 << QList<int>{5, 99, 7, 99, 9, 11} << 2;
            // Skipping three coups removes 5, 7 and 9, and with them both markers.
            row("fixed 3") << sign << 1 << 3 << 0 << QList<int>{11} << 0;
            // Skipping two coups removes 5 and 7, but the marker right after 7 stays and is played
            // first.
            row("fixed 2 keeps the marker after the last removed coup")
                << sign << 1 << 2 << 0 << QList<int>{99, 9, 11} << 1;
            row("fixed 0") << sign << 1 << 0 << 0 << QList<int>{5, 99, 7, 99, 9, 11} << 2;
            row("random 1 from 1 to 1") << sign << 2 << 1 << 1 << QList<int>{5, 99, 7, 99, 9, 11} << 2;
            // A random start between 2 and 2 begins at the second coup, so only 5 is dropped and
            // the marker after it stays.
            row("random 1 from 2 to 2") << sign << 2 << 2 << 2 << QList<int>{99, 7, 99, 9, 11} << 2;
            row("random 1 from 4 to 4") << sign << 2 << 4 << 4 << QList<int>{11} << 0;
            // With begin 3 above end 1, play starts at the begin, the third coup 9, keeping the
            // marker before it.
            row("random 1 reversed starts at the begin")
                << sign << 2 << 3 << 1 << QList<int>{99, 9, 11} << 1;
        }
    }

    void start_options()
    {
        QFETCH(int, sign_index);
        QFETCH(int, modus);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QList<int>, expected);
        QFETCH(int, hand_changes);
        Singleton<setting>::instance()->set_hand_change_sign_index(sign_index);
        numberStorage store;
        numberStorage::load_file_state_type state = play_state(
            {corvane_test::fixture(sign_index == 0 ? "loadfiles/start_single.inp" : "loadfiles/start_double.inp")});
        state.start_modus = modus;
        // Both start fields take the same value, so one column serves the fixed mode and the
        // random-1 mode.
        state.fix_start = first;
        state.random_1_begin = first;
        state.random_1_end = second;
        store.set_load_file_state(state);
        QCOMPARE(store.get_current_load_file_info().hand_changes, hand_changes);
        // Markers are not coups, so the coup count is the expected length less the hand changes.
        QCOMPARE(store.get_current_load_file_info().coups, expected.size() - hand_changes);
        QCOMPARE(draw_all(store), expected);
    }

    // start_modus 2 draws the first coup between 3 and 6; over 100 seeds each of the four starts
    // must appear and no other.
    void random_start_1_stays_in_its_range()
    {
        numberStorage store;
        numberStorage::load_file_state_type state = play_state({write_coups(QStringLiteral("ten.inp"), 10)});
        state.start_modus = 2;
        state.random_1_begin = 3;
        state.random_1_end = 6;
        QSet<int> firsts;
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            store.seed_random(seed);
            // Setting the state again after reseeding restarts play, so the same store serves
            // every seed.
            store.set_load_file_state(state);
            firsts.insert(store.get_next_number());
        }
        QCOMPARE(firsts, (QSet<int>{3, 4, 5, 6}));
    }

    // start_modus 3 takes runs of random_2_length coups, up to random_2_max_attack of them. With
    // one run of one coup from ten, the test pins that 200 seeds reach exactly coups 1 to 8.
    void random_start_2_takes_one_run_per_segment()
    {
        numberStorage store;
        numberStorage::load_file_state_type state = play_state({write_coups(QStringLiteral("ten.inp"), 10)});
        state.start_modus = 3;
        state.random_2_max_attack = 1;
        state.random_2_length = 1;
        QSet<int> taken;
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            store.seed_random(seed);
            store.set_load_file_state(state);
            const QList<int> numbers = draw_all(store);
            QCOMPARE(numbers.size(), 1);
            taken.insert(numbers.constFirst());
        }
        QCOMPARE(taken, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8}));

        // Two segments of ten coups with a marker after each coup: two runs
        // of three coups, each inside its segment, markers between included.
        state.loadfiles = QStringList(write_coups(QStringLiteral("marked.inp"), 20, true));
        state.random_2_max_attack = 2;
        state.random_2_length = 3;
        for (std::uint32_t seed = 0; seed < 50; ++seed) {
            store.seed_random(seed);
            store.set_load_file_state(state);
            const QList<int> numbers = draw_all(store);
            // Each run is coup, 99, coup, 99, coup: five entries, two markers, and no marker after
            // the run's last coup; two runs give ten entries and four hand changes.
            QCOMPARE(numbers.size(), 10);
            QCOMPARE(store.get_current_load_file_info().hand_changes, 4);
            QCOMPARE(numbers.at(1), 99);
            QCOMPARE(numbers.at(6), 99);
            QVERIFY(numbers.at(0) >= 1 && numbers.at(4) <= 9);
            // A run takes neighbouring coups, so the third entry is one above the first.
            QCOMPARE(numbers.at(2), numbers.at(0) + 1);
            QVERIFY(numbers.at(5) >= 11 && numbers.at(9) <= 19);
        }
    }

    // Rows where a segment has no room for a random start: each run must then begin at the first
    // coup of its segment, and runs must neither overlap nor start before their segment.
    void random_start_2_without_room_starts_each_segment_at_its_first_coup_data()
    {
        QTest::addColumn<int>("coups");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("length of the whole file") << 10 << 1 << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Four coups and a run of three: the run starts at coup 1 and leaves out coup 4.
        QTest::newRow("one coup longer than the length") << 4 << 1 << 3 << QList<int>{1, 2, 3};
        QTest::newRow("two full segments") << 10 << 2 << 5 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Three runs of five over ten coups still play each coup once, in order.
        QTest::newRow("runs longer than segments do not overlap") << 10 << 3 << 5 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Five segments over three coups: the test expects only coup 1 to be played.
        QTest::newRow("more segments than coups") << 3 << 5 << 1 << QList<int>{1};
    }

    void random_start_2_without_room_starts_each_segment_at_its_first_coup()
    {
        // Regression: a segment without room divided by zero or started before itself.
        QFETCH(int, coups);
        QFETCH(int, segments);
        QFETCH(int, length);
        QFETCH(QList<int>, expected);
        numberStorage store;
        numberStorage::load_file_state_type state = play_state({write_coups(QStringLiteral("short.inp"), coups)});
        state.start_modus = 3;
        state.random_2_max_attack = segments;
        state.random_2_length = length;
        // No seed is set, since without room the result must not depend on the random draw.
        store.set_load_file_state(state);
        QCOMPARE(draw_all(store), expected);
    }

    // Counting the coups of another file must not touch the file now being played or its info.
    void counting_leaves_play_alone()
    {
        numberStorage store;
        QSignalSpy warnings(&store, &numberStorage::load_file_warning_00_on_franz_table);
        QSignalSpy illegal(&store, &numberStorage::load_file_illegal_number_found);
        store.set_load_file_state(play_state({write_coups(QStringLiteral("play.inp"), 2)}));
        // An empty name counts 0 and raises no signal.
        QCOMPARE(store.count_load_file_coups(QString()), 0);
        QCOMPARE(warnings.count() + illegal.count(), 0);
        // The test expects 8 coups, one warning about 00 on the French table set by init, and one
        // illegal-number signal for this fixture.
        QCOMPARE(store.count_load_file_coups(corvane_test::fixture("loadfiles/example.inp")), 8);
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(illegal.count(), 1);
        QCOMPARE(store.get_current_load_file_info().file_name, QStringLiteral("play.inp"));
        QCOMPARE(draw_all(store), (QList<int>{1, 2}));
    }

    void reset_load_file_state_gives_the_defaults()
    {
        numberStorage store;
        numberStorage::load_file_state_type state = play_state({write_coups(QStringLiteral("play.inp"), 2)});
        state.start_modus = 2;
        state.break_modus = true;
        state.group_loadfile = QStringLiteral("x.snp");
        store.set_load_file_state(state);
        // After the reset the state must equal the defaults, whatever was set before.
        store.reset_load_file_state();
        const numberStorage::load_file_state_type reset = store.get_load_file_state();
        QCOMPARE(store.get_mode(), int(numberStorage::MODE_RANDOM));
        QCOMPARE(reset.loadfile_activ, false);
        // The default list is nine empty strings, one for each slot.
        QCOMPARE(reset.loadfiles, QStringList(QVector<QString>(9).toList()));
        QCOMPARE(reset.group_loadfile, QString());
        QCOMPARE(reset.start_modus, 0);
        QCOMPARE(reset.break_modus, false);
    }

    // The handler runs while illegal.inp is being read: it counts another file and starts play
    // with other.inp. The read started inside must decide the store's state, and the outer one
    // must not overwrite it.
    void a_read_started_during_a_read_wins()
    {
        // Regression: the reader shared its file and lists between calls, so
        // a call made while a read let events run corrupted the first read.
        numberStorage store;
        const QString other = write_file(QStringLiteral("other.inp"), "7 8\n");
        bool nested = false;
        // nested keeps the handler from starting again when a signal is raised during its own
        // nested reads.
        connect(&store, &numberStorage::load_file_illegal_number_found, this, [&] {
            if (nested)
                return;
            nested = true;
            // QCOMPARE in a lambda returns only from the lambda on failure; the failure is still
            // recorded for the test.
            QCOMPARE(store.count_load_file_coups(corvane_test::fixture("loadfiles/total_b.inp")), 5);
            store.set_load_file_state(play_state({other}));
        });
        QSignalSpy ended(&store, &numberStorage::last_number_from_file_loaded);
        store.set_load_file_state(play_state({corvane_test::fixture("loadfiles/illegal.inp")}));
        QVERIFY(nested);
        QCOMPARE(store.get_current_load_file_info().file_name, other);
        QCOMPARE(draw_all(store), (QList<int>{7, 8}));
        QCOMPARE(ended.count(), 1);

        nested = false;
        // Counting illegal.inp again raises the illegal-number signal once more, so the handler
        // runs a second time.
        QCOMPARE(store.count_load_file_coups(corvane_test::fixture("loadfiles/illegal.inp")), 3);
        QVERIFY(nested);
    }

    // A zero-delay timer runs only when events are processed; seeing it run while reading is true
    // shows that counting a 100-coup file hands control to the event loop.
    void reading_lets_events_run()
    {
        write_coups(QStringLiteral("events.inp"), 100);
        numberStorage store;
        bool reading = false;
        bool ran_while_reading = false;
        QTimer::singleShot(0, this, [&] { ran_while_reading = reading; });
        // The flag is set right before the call, so a timer that fires earlier would record false.
        reading = true;
        QCOMPARE(store.count_load_file_coups(QStringLiteral("events.inp")), 100);
        reading = false;
        QVERIFY(ran_while_reading);
    }

    void collective_file_goes_through_the_store()
    {
        numberStorage store;
        // The collective file is read through the store, and the test pins the description it
        // yields.
        const group_loadfile_info info =
            store.read_collective_load_file(corvane_test::fixture("loadfiles/descriptions_only.snp"));
        QCOMPARE(info.description, QStringLiteral("// zwei"));
    }
};

CORVANE_TEST_MAIN(tst_number_storage)
#include "tst_number_storage.moc"
