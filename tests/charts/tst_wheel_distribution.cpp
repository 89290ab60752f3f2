/*
 * Tests the wheel_distribution dialog, built over a statistic_data store and reading the shared
 * numberStorage permanence. Each test plays entries into both, opens the dialog and then checks
 * its German texts, number columns, quadrant fields and tool tips, the ring widget's wedges, and
 * the replay. The replay is driven by calling the ring's draw_dyn_one_segement directly, one coup
 * per call, instead of waiting on its delay. Expected quadrant sums come from the test's own wheel
 * lists through quadrant_sums. init clears the permanence and makes a new store; cleanup destroys
 * the dialog before the store it points to and restores the French, unscaled wheel.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "charts/wheel_distribution.h"
#include "charts/wheel_distribution_widget.h"
#include "common/english_translation.h"
#include "common/kept_grabs.h"
#include "common/print_targets.h"
#include "common/scripted_dialogs.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "common/wheel_pictures.h"
#include "coups/numberstorage.h"
#include "statistics/statistic_data.h"

using namespace corvane_test;

namespace {

// The wheels, row by row from the zero anticlockwise (37 is 00).
const QList<int> french_wheel{0,  26, 3,  35, 12, 28, 7,  29, 18, 22, 9,  31, 14, 20, 1,  33, 16, 24, 5,
                              10, 23, 8,  30, 11, 36, 13, 27, 6,  34, 17, 25, 2,  21, 4,  19, 15, 32};
// Index 19 holds 37, the 00, so the American list has 38 rows against the French 37.
const QList<int> american_wheel{0,  2,  14, 35, 23, 4,  16, 33, 21, 6,  18, 31, 19, 8,  12, 29, 25, 10, 27,
                                37, 1,  13, 36, 24, 3,  15, 34, 22, 5,  17, 32, 20, 7,  11, 30, 26, 9,  28};

// Permanences in the order played, with zeros and hand changes (99).
const QList<int> french_permanence{0, 26, 26, 99, 3, 0, 17, 32, 99, 26, 5, 10, 34, 17, 26, 99, 22, 9};
// 99 marks a hand change and is not a coup; 37 is the 00.
const QList<int> american_permanence{37, 0, 99, 2, 2, 37, 14, 99, 28, 0, 1, 27, 2, 99, 9};

// Each tip lists one quadrant's nine numbers in wheel order, starting right after the zero. The
// American third tip starts with 1 because the 00 at row 19 is skipped.
const QStringList french_tips{"26,3,35,12,28,7,29,18,22", "9,31,14,20,1,33,16,24,5", "10,23,8,30,11,36,13,27,6",
                              "34,17,25,2,21,4,19,15,32"};
const QStringList american_tips{"2,14,35,23,4,16,33,21,6", "18,31,19,8,12,29,25,10,27", "1,13,36,24,3,15,34,22,5",
                                "17,32,20,7,11,30,26,9,28"};

// The test's own quadrant sums: nine wheel rows each after the zero (and,
// American, after the 00).
QStringList quadrant_sums(const QList<int> &entries, bool american)
{
    // rows keeps every wheel index except the zero at 0 and the 00, giving 36 rows, nine per
    // quadrant.
    const QList<int> &wheel = american ? american_wheel : french_wheel;
    QList<int> rows;
    for (int row = 1; row < wheel.size(); ++row)
        if (wheel.at(row) != 37)
            rows << row;
    QStringList sums;
    for (int q = 0; q < 4; ++q) {
        int sum = 0;
        for (int i = q * 9; i < q * 9 + 9; ++i)
            sum += int(entries.count(wheel.at(rows.at(i))));
        sums << QString::number(sum);
    }
    return sums;
}

int coups_in(const QList<int> &entries)
{
    // Zeros count as coups and only hand changes are removed, so french_permanence has 15 coups.
    return int(entries.size() - entries.count(99));
}

} // namespace

class tst_wheel_distribution : public QObject
{
    Q_OBJECT

private:
    // The dialog holds store.get(), so the store must outlive it; members are destroyed in reverse
    // order, and cleanup resets them in that order too.
    std::unique_ptr<statistic_data> store;
    std::unique_ptr<wheel_distribution> dialog;

    // The singleton outlives each test, which is why init clears its numbers.
    static numberStorage *permanence() { return Singleton<numberStorage>::instance(); }

    // Each entry to the store and the permanence, as the coup cycle books it.
    void play(const QList<int> &entries)
    {
        // The store and the permanence get the same entries, including the 99s.
        feed_store(*store, entries);
        for (const int n : entries)
            permanence()->add_number(n);
    }

    wheel_distribution *open()
    {
        // Any earlier dialog is destroyed on reassignment, so each open reads the current store.
        dialog = std::make_unique<wheel_distribution>(store.get());
        return dialog.get();
    }

    wheel_distribution_widget *ring() const { return find<wheel_distribution_widget>(dialog.get(), "wheel_dist_widget"); }
    QPushButton *start_button() const { return find<QPushButton>(dialog.get(), "PB_wheel_dyn_start"); }
    QPushButton *print_button() const { return find<QPushButton>(dialog.get(), "PB_print"); }
    QString remaining_text() const { return find<QLabel>(dialog.get(), "LB_Ver")->text(); }

    QStringList quadrant_fields() const
    {
        QStringList texts;
        for (int q = 1; q <= 4; ++q)
            texts << find<QLineEdit>(dialog.get(), QStringLiteral("LE_quadrant_%1").arg(q))->text();
        return texts;
    }

    // The label texts of a column, top to bottom.
    QStringList column(const char *name) const
    {
        // Only QLabel items are collected, in layout order; other widgets and spacers are skipped.
        const QLayout *layout = find<QWidget>(dialog.get(), QLatin1String(name))->layout();
        QStringList texts;
        for (int i = 0; i < layout->count(); ++i)
            if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
                texts << label->text();
        return texts;
    }

    // Ticks until the replay has finished; the number of ticks.
    int run_replay()
    {
        int ticks = 0;
        // The cap stops a replay that never ends from hanging the test. The count includes the
        // final tick that ends the replay.
        while (ring()->replaying() && ticks < 100000) {
            ring()->draw_dyn_one_segement();
            ++ticks;
        }
        return ticks;
    }

    void keep(const QString &name) const { keep_grab(dialog->grab().toImage(), name); }

private slots:
    void init()
    {
        // French wheel, fraction 0, as in every test that doesn't call use_wheel itself.
        use_wheel(false, 0.0);
        permanence()->clear_numbers();
        store = std::make_unique<statistic_data>();
    }

    void cleanup()
    {
        dialog.reset();
        store.reset();
        use_wheel(false, 0.0);
    }

    void opening_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<QList<int>>("entries");
        QTest::newRow("french") << false << french_permanence;
        QTest::newRow("american") << true << american_permanence;
        QTest::newRow("no coups") << false << QList<int>();
    }

    // The numbers' hits, the total, the quadrant sums and their tool tips as
    // the statistics hold them when the dialog opens.
    void opening()
    {
        QFETCH(bool, american);
        QFETCH(QList<int>, entries);
        use_wheel(american, 0.0);
        play(entries);
        open();
        keep(QStringLiteral("wheel_distribution_%1").arg(QTest::currentDataTag()));

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Kesselverteilung"));
        QCOMPARE(dialog->size(), QSize(885, 731));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        // The left column starts with the total of coups and lists 0 to 18.
        QStringList left{QStringLiteral("Gesamt: %1").arg(coups_in(entries))};
        for (int n = 0; n <= 18; ++n)
            left << QStringLiteral("%1 = %2").arg(n).arg(entries.count(n));
        // Nothing has been replayed yet, so the remaining count reads 0 and the right column lists
        // 19 to 36.
        QStringList right{QStringLiteral("Verbleibend: 0")};
        for (int n = 19; n <= 36; ++n)
            right << QStringLiteral("%1 = %2").arg(n).arg(entries.count(n));
        // The American 00 is counted as 37 and shown as "00" at the end of the right column.
        if (american)
            right << QStringLiteral("00 = %1").arg(entries.count(37));
        QCOMPARE(column("GB_left"), left);
        QCOMPARE(column("GB_right"), right);
        QCOMPARE(quadrant_fields(), quadrant_sums(entries, american));
        const QStringList &tips = american ? american_tips : french_tips;
        for (int q = 0; q < 4; ++q)
            QCOMPARE(find<QLabel>(dialog.get(), QStringLiteral("LB_quadrant_%1").arg(q + 1))->toolTip(), tips.at(q));

        // The dialog sets the ring's delay to 100, while a bare widget starts at 1.
        QCOMPARE(ring()->delay(), 100);
        QCOMPARE(find<QComboBox>(dialog.get(), "CB_verzoegerung")->currentText(), QStringLiteral("100"));
        QCOMPARE(start_button()->text(), QStringLiteral("Start"));
        QVERIFY(start_button()->isCheckable() && !start_button()->isChecked());
        QVERIFY(print_button()->isEnabled());
        for (auto *edit : dialog->findChildren<QLineEdit *>())
            QVERIFY(edit->isReadOnly());
        // The wedge of the most frequent pocket reaches the disc.
        if (!entries.isEmpty()) {
            const QList<int> &wheel = american ? american_wheel : french_wheel;
            // 26 has four hits in the French permanence and 2 has three in the American one. Each
            // is the highest count, so its wedge ends at the disc radius of 217.5.
            const int row = int(wheel.indexOf(american ? 2 : 26));
            const double end = wheel_geometry(american, 0.0).wedge_end(ring()->picture().toImage(), row);
            QVERIFY(qAbs(end - 217.5) <= 1.0);
        }
    }

    void full_replay_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<QList<int>>("entries");
        QTest::newRow("french") << false << french_permanence;
        QTest::newRow("american") << true << american_permanence;
    }

    // The replay counts the permanence oldest first: a zero lowers the
    // counter and raises no quadrant, a hand change is no coup. It ends where
    // the dialog began.
    void full_replay()
    {
        QFETCH(bool, american);
        QFETCH(QList<int>, entries);
        use_wheel(american, 0.0);
        play(entries);
        open();
        // The picture at opening is kept so it can be compared with the picture after the replay
        // has ended.
        const QImage opened = ring()->picture().toImage();
        const QStringList sums = quadrant_fields();

        start_button()->click();
        QCOMPARE(start_button()->text(), QStringLiteral("Stop"));
        QVERIFY(start_button()->isChecked());
        QVERIFY(!print_button()->isEnabled());
        // Zeros and 00s stay in coups; only the 99s are dropped, matching the remaining count.
        const QList<int> coups = [&] {
            QList<int> list;
            for (const int n : entries)
                if (n != 99)
                    list << n;
            return list;
        }();
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: %1").arg(coups.size()));
        // Starting clears the quadrant fields, so the replay rebuilds them from zero.
        QCOMPARE(quadrant_fields(), QStringList({"0", "0", "0", "0"}));

        for (int i = 0; i < coups.size(); ++i) {
            const QStringList before = quadrant_fields();
            ring()->draw_dyn_one_segement();
            QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: %1").arg(coups.size() - 1 - i));
            const QStringList after = quadrant_fields();
            // A zero or 00 lowers the remaining count but lies in no quadrant, so the fields stay
            // unchanged.
            const bool zero = coups.at(i) == 0 || coups.at(i) == 37;
            QCOMPARE(after == before, zero);
            QCOMPARE(after, quadrant_sums(coups.mid(0, i + 1), american));
            QVERIFY(ring()->replaying());
        }
        // One tick beyond the last coup ends the replay and restores the sums shown at opening.
        ring()->draw_dyn_one_segement();
        QVERIFY(!ring()->replaying());
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: 0"));
        QCOMPARE(quadrant_fields(), sums);
        QCOMPARE(start_button()->text(), QStringLiteral("Start"));
        QVERIFY(!start_button()->isChecked());
        QVERIFY(print_button()->isEnabled());
        QCOMPARE(differences_apart_from_edges(ring()->picture().toImage(), opened), 0);
    }

    // Stopping keeps the partial wedges and counts; the next start begins
    // from the whole permanence. The delay changes at once.
    void stop_and_start_again()
    {
        play(french_permanence);
        open();
        start_button()->click();
        auto *delay = find<QComboBox>(dialog.get(), "CB_verzoegerung");
        // Index 3 of the delay combo gives 1000 and index 0 gives 1, and the ring takes each value
        // while replaying.
        delay->setCurrentIndex(3);
        QCOMPARE(ring()->delay(), 1000);
        QVERIFY(ring()->replaying());
        delay->setCurrentIndex(0);
        QCOMPARE(ring()->delay(), 1);
        // Four ticks draw the first four coups, 0, 26, 26 and 3, leaving 15 - 4 = 11.
        for (int i = 0; i < 4; ++i)
            ring()->draw_dyn_one_segement();
        const int total = coups_in(french_permanence);
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: %1").arg(total - 4));

        start_button()->click();
        QCOMPARE(start_button()->text(), QStringLiteral("Start"));
        QVERIFY(print_button()->isEnabled());
        // After the stop click one tick ends the replay; no further coup is drawn.
        QCOMPARE(run_replay(), 1);
        const QImage partial = ring()->picture().toImage();
        const QStringList counted = quadrant_fields();
        // 26 twice and 3 all lie in the first quadrant, so the fields read 3, 0, 0, 0.
        QCOMPARE(counted, quadrant_sums({0, 26, 26, 3}, false));
        // A tick after the end changes neither the picture nor the counts.
        ring()->draw_dyn_one_segement();
        QCOMPARE(ring()->picture().toImage(), partial);
        QCOMPARE(quadrant_fields(), counted);
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: %1").arg(total - 4));

        start_button()->click();
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: %1").arg(total));
        QCOMPARE(quadrant_fields(), QStringList({"0", "0", "0", "0"}));
        // 16 ticks: one per coup and one that ends the replay.
        QCOMPARE(run_replay(), total + 1);
        QCOMPARE(quadrant_fields(), quadrant_sums(french_permanence, false));
    }

    // Nothing played: no wedges, and the replay ends at its first tick.
    void replay_without_coups()
    {
        // No entries played, so the store and the permanence are both empty.
        open();
        QCOMPARE(quadrant_fields(), QStringList({"0", "0", "0", "0"}));
        start_button()->click();
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: 0"));
        QCOMPARE(run_replay(), 1);
        QCOMPARE(start_button()->text(), QStringLiteral("Start"));
        QVERIFY(!start_button()->isChecked());
    }

    // With the statistics reset and the permanence kept (a start capital
    // taken over), the permanence holds far more hits than the statistics:
    // the replay's wedges still end at the inner disc.
    void the_ring_stays_unharmed()
    {
        QList<int> before_reset;
        for (int i = 0; i < 200; ++i)
            before_reset << (i % 60 == 1 ? 99 : i % 2 == 0 ? 17 : i % 37);
        play(before_reset);
        // Only the store is reset; the permanence keeps all 200 entries.
        store->resetStatisticStorage();
        play({5, 17, 99, 32});
        open();
        // A new widget serves as the reference for an untouched ring band.
        const std::unique_ptr<wheel_distribution_widget> fresh(new wheel_distribution_widget);
        // The store holds just the three coups played after the reset.
        QCOMPARE(find<QLabel>(dialog.get(), "LB_G")->text(), QStringLiteral("Gesamt: 3"));
        start_button()->click();
        run_replay();
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: 0"));
        const wheel_geometry wheel(false, 0.0);
        const QImage picture = ring()->picture().toImage();
        keep_grab(picture, QStringLiteral("wheel_after_reset_replay"));
        QCOMPARE(wheel.ring_band_differences(picture, fresh->picture().toImage()), 0);
        // Scaled by the replay's own largest count: 17 reaches the disc, a
        // single 5 stays short.
        QVERIFY(qAbs(wheel.wedge_end(picture, int(french_wheel.indexOf(17))) - 217.5) <= 1.0);
        QVERIFY(wheel.wedge_end(picture, int(french_wheel.indexOf(5))) < 25.0);
    }

    void quadrants_of_a_whole_list()
    {
        play(french_permanence);
        open();
        QList<int> rows;
        // The list is indexed by wheel row, so each quadrant sums its nine rows: 1 to 9 give 45,
        // 10 to 18 give 126, 19 to 27 give 207 and 28 to 36 give 288. Row 0 adds nothing.
        for (int r = 0; r < 37; ++r)
            rows << r;   // row r holds r hits
        dialog->calculate_quadranten(general_setting::WHEEL_LIST_ALL, &rows);
        QCOMPARE(quadrant_fields(), QStringList({"45", "126", "207", "288"}));
        // Without a list the counts are only reset.
        dialog->calculate_quadranten(general_setting::WHEEL_LIST_ALL);
        QCOMPARE(quadrant_fields(), QStringList({"0", "0", "0", "0"}));
        QCOMPARE(remaining_text(), QStringLiteral("Verbleibend: 0"));
    }

    void quadrant_of_row_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("quadrant");
        // French rows 1 to 9 form quadrant 0, and so on up to 28 to 36; the zero at row 0 and rows
        // beyond 36 give -1.
        QTest::newRow("french 0") << false << 0 << -1;
        QTest::newRow("french 1") << false << 1 << 0;
        QTest::newRow("french 9") << false << 9 << 0;
        QTest::newRow("french 10") << false << 10 << 1;
        QTest::newRow("french 19") << false << 19 << 2;
        QTest::newRow("french 36") << false << 36 << 3;
        QTest::newRow("french 37") << false << 37 << -1;
        QTest::newRow("american 18") << true << 18 << 1;
        // On the American wheel the 00 at row 19 gives -1, and the rows after it shift by one: 20
        // to 28 are quadrant 2 and 29 to 37 are quadrant 3.
        QTest::newRow("american 19 (00)") << true << 19 << -1;
        QTest::newRow("american 20") << true << 20 << 2;
        QTest::newRow("american 28") << true << 28 << 2;
        QTest::newRow("american 29") << true << 29 << 3;
        QTest::newRow("american 37") << true << 37 << 3;
        QTest::newRow("american 38") << true << 38 << -1;
        QTest::newRow("below") << true << -1 << -1;
    }

    void quadrant_of_row()
    {
        QFETCH(bool, american);
        QFETCH(int, row);
        QFETCH(int, quadrant);
        QCOMPARE(wheel_distribution::quadrant_of_row(row, american), quadrant);
    }

    void scaling_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("american");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("label_points");
        QTest::newRow("0") << 0.0 << true << QSize(885, 731) << 501 << 9;
        // The ring side is the truncated 501 * (1 - fraction): 450.9 gives 450, 400.8 gives 400
        // and 350.7 gives 350.
        QTest::newRow("0.1") << 0.1 << false << QSize(801, 662) << 450 << 9;
        QTest::newRow("0.2") << 0.2 << true << QSize(713, 589) << 400 << 8;
        QTest::newRow("0.3") << 0.3 << true << QSize(624, 516) << 350 << 7;
    }

    // The ring widget has its picture's side, the dialog its scaled size, and
    // nothing lies outside its parent or the dialog.
    void scaling()
    {
        QFETCH(double, fraction);
        QFETCH(bool, american);
        QFETCH(QSize, size);
        QFETCH(int, side);
        QFETCH(int, label_points);
        use_wheel(american, fraction);
        play(american ? american_permanence : french_permanence);
        open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        keep(QStringLiteral("wheel_distribution_scaled_%1").arg(fraction));
        QCOMPARE(dialog->size(), size);
        QCOMPARE(ring()->picture().size(), QSize(side, side));
        QCOMPARE(ring()->size(), QSize(side, side));
        QCOMPARE(find<QLabel>(dialog.get(), "LB_quadrant_1")->font().pointSize(), label_points);
        QCOMPARE(find<QLabel>(dialog.get(), "LB_G")->font().pointSize(), label_points);
        // At 0.1 the button is int(83.7) = 83 pixels wide and int(25.2) = 25 high.
        const int button_width = int(93 - fraction * 93);
        QCOMPARE(start_button()->size(), QSize(button_width, int(28 - fraction * 28)));
        QCOMPARE(find<QLineEdit>(dialog.get(), "LE_quadrant_4")->width(), int(110 - fraction * 110));
        QVERIFY(dialog->layout()->minimumSize().width() <= size.width());
        QVERIFY(dialog->layout()->minimumSize().height() <= size.height());
        const QRect whole = dialog->rect();
        for (QWidget *child : dialog->findChildren<QWidget *>()) {
            // Hidden widgets and separate windows lie outside the dialog's layout, so they are not
            // checked.
            if (!child->isVisible() || child->isWindow())
                continue;
            const QString name = QString::fromLatin1(child->metaObject()->className()) + " " + child->objectName();
            // The first check keeps each widget inside its parent; the second, after mapping,
            // keeps it inside the dialog.
            QVERIFY2(child->parentWidget()->rect().contains(child->geometry()), qPrintable(name));
            const QRect in_dialog(child->mapTo(dialog.get(), QPoint(0, 0)), child->size());
            QVERIFY2(whole.contains(in_dialog), qPrintable(name));
            // Every text has the room it asks for.
            if (auto *label = qobject_cast<QLabel *>(child))
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name + " " + label->text()));
        }
    }

    void printing()
    {
        pdf_print_target target;
        // Any message box the print path shows is recorded in dialogs.messages instead of
        // blocking.
        scripted_dialogs dialogs;
        play(french_permanence);
        open();
        print_button()->click();
        QCOMPARE(dialogs.messages.size(), 0);
        // The PDF written for the first print job must have a single page; it is removed
        // afterwards.
        QCOMPARE(pdf_print_target::page_count(read_file(target.file(1))), 1);
        QFile::remove(target.file(1));
    }

    void english_texts()
    {
        play(french_permanence);
        open();
        // The replay is started before the translation loads, so the English "Stop" shows that
        // running texts are retranslated too.
        start_button()->click();
        {
            // The translation holds only for this scope; once it is destroyed the dialog returns
            // to its German texts.
            const english_translation english;
            QVERIFY(english.loaded());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Wheel distribution"));
            QCOMPARE(start_button()->text(), QStringLiteral("Stop"));
            QCOMPARE(print_button()->text(), QStringLiteral("Print"));
            QCOMPARE(find<QLabel>(dialog.get(), "LB_delay")->text(), QStringLiteral("Delay"));
            QCOMPARE(find<QLabel>(dialog.get(), "LB_G")->text(),
                     QStringLiteral("Total: %1").arg(coups_in(french_permanence)));
            QVERIFY(remaining_text().startsWith(QStringLiteral("Remaining: ")));
            run_replay();
            QCOMPARE(start_button()->text(), QStringLiteral("Start"));
        }
        QCOMPARE(find<QLabel>(dialog.get(), "LB_delay")->text(), QStringLiteral("Verzögerung"));
        QCOMPARE(find<QLabel>(dialog.get(), "LB_G")->text(),
                 QStringLiteral("Gesamt: %1").arg(coups_in(french_permanence)));
    }
};

CORVANE_TEST_MAIN(tst_wheel_distribution)
#include "tst_wheel_distribution.moc"
