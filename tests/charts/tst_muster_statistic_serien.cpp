/*
 * Tests the figure dialog muster_statistic_serien, which holds 28 muster_serie_widget figures, one
 * for every pattern of two, three and four outcomes of a chance pair. For each of the three pairs,
 * the figure counts are checked against recount, an independent sliding-window count over the fed
 * numbers. Other cases check one figure's drawing at pixel level, and check that counts are read
 * only when the picked pair changes. A last case checks the scaled sizes of widgets, dialog and
 * radio buttons. number_collection's table form is set once before all cases.
 */
#include <QImage>
#include <QMap>
#include <QRadioButton>
#include <QTest>

#include <random>

#include "app/singleton.h"
#include "charts/muster_serie_widget.h"
#include "charts/muster_statistic_serien.h"
#include "common/kept_grabs.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

using corvane_test::find;

namespace {

// A permanence of some thousand coups with zeros and hand changes.
QList<int> seeded_permanence()
{
    // A fixed seed gives every run the same 3,000 entries. An entry that is not 99 takes a second
    // draw, so the values depend on this exact order of draws.
    std::mt19937 random(4711);
    QList<int> entries;
    // 99 lies outside 1 to 36, like the zeros, so recount skips both.
    for (int i = 0; i < 3000; ++i)
        entries << (random() % 25 == 0 ? 99 : int(random() % 37));
    return entries;
}

// The test's own count: for pair 0..2 the outcomes ("0" the first chance)
// of every number 1 to 36, zeros and hand changes skipped, and every window
// of two, three and four outcomes counted by its pattern text.
QMap<QString, int> recount(const QList<int> &entries, int pair)
{
    // A number in this list counts as the first chance of pair 2.
    static const QList<int> red{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    QStringList outcomes;
    for (const int n : entries) {
        if (n < 1 || n > 36)
            continue;
        // Pair 0 puts 1 to 18 first, pair 1 the even numbers, pair 2 the numbers in red.
        const bool first = pair == 0 ? n <= 18 : pair == 1 ? n % 2 == 0 : red.contains(n);
        outcomes << (first ? QStringLiteral("0") : QStringLiteral("1"));
    }
    QMap<QString, int> counts;
    // Example: outcomes 0,1,1 give the windows "0,1", "1,1" and "0,1,1", one count each. n
    // outcomes yield n − 1, n − 2 and n − 3 windows of lengths 2, 3 and 4.
    for (int length = 2; length <= 4; ++length)
        for (int i = 0; i + length <= outcomes.size(); ++i)
            ++counts[outcomes.mid(i, length).join(QLatin1Char(','))];
    return counts;
}

QList<muster_serie_widget *> figure_widgets(const muster_statistic_serien &dialog)
{
    QList<muster_serie_widget *> widgets;
    // 2^length places per length give 4 + 8 + 16 = 28 widgets in length order, which scaled_sizes
    // relies on when it picks sizes by index.
    for (const int length : {2, 3, 4})
        for (int place = 1; place <= 1 << length; ++place)
            widgets << find<muster_serie_widget>(&dialog, QStringLiteral("WD_muster_%1_%2").arg(length).arg(place));
    return widgets;
}

// Indexed by pair number, so pair_buttons[pair] picks the chance that recount(…, pair) counts.
const char *const pair_buttons[] = {"RB_EC01EC06", "RB_EC02EC05", "RB_EC03EC04"};

} // namespace

class tst_muster_statistic_serien : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase before the first case, so every case sees table form 0.
    void initTestCase() { Singleton<number_collection>::instance()->set_table_form(0); }

    // Each widget shows the figure named after it, with the count of the
    // test's own sliding-window recount over the pair's outcomes.
    void every_figure_shows_its_count_data()
    {
        QTest::addColumn<int>("pair");
        QTest::addColumn<QList<int>>("entries");
        for (int pair = 0; pair < 3; ++pair) {
            // The empty permanence must give zero for every figure.
            QTest::addRow("%s, no coups", pair_buttons[pair]) << pair << QList<int>{};
            QTest::addRow("%s, 3000 entries", pair_buttons[pair]) << pair << seeded_permanence();
        }
    }
    void every_figure_shows_its_count()
    {
        QFETCH(int, pair);
        QFETCH(QList<int>, entries);
        statistic_data store;
        corvane_test::feed_store(store, entries);
        muster_statistic_serien dialog(&store, 0.0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Muster Figuren"));
        find<QRadioButton>(&dialog, QString::fromLatin1(pair_buttons[pair]))->click();

        const QMap<QString, int> expected = recount(entries, pair);
        int total = 0;
        for (muster_serie_widget *widget : figure_widgets(dialog)) {
            const pattern_figure &figure = widget->shown_figure();
            QCOMPARE(QStringLiteral("WD_muster_") + figure.name, widget->objectName());
            // figure.pattern is the comma-joined outcome text, the same key recount builds; a
            // pattern never seen reads 0 through value().
            QCOMPARE(figure.count, expected.value(figure.pattern));
            total += figure.count;
        }
        // Every pattern has a widget, so the total equals the 3n − 6 windows counted; passing
        // 6,000 needs more than 2,002 outcomes.
        if (!entries.isEmpty())
            QVERIFY(total > 3 * 2000);
    }

    // "3_3" is "0,1,1": dots centred at (43, 30), (73, 45) and (73, 60) in
    // the pair's colours, the names above, the count between y 75 and 114.
    void figure_3_3_is_drawn_data()
    {
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("1-18/19-36") << 0 << int(Qt::darkYellow) << int(Qt::cyan);
        QTest::newRow("Rot/Schwarz") << 2 << int(Qt::red) << int(Qt::black);
    }
    void figure_3_3_is_drawn()
    {
        QFETCH(int, pair);
        QFETCH(int, first);
        QFETCH(int, second);
        statistic_data store;
        // Under pair 0 these give 0,1,1 three times over, so "0,1,1" starts at the first, fourth
        // and seventh outcome.
        corvane_test::feed_store(store, {1, 20, 20, 1, 20, 20, 2, 21, 22});
        muster_statistic_serien dialog(&store, 0.0);
        dialog.show();
        find<QRadioButton>(&dialog, QString::fromLatin1(pair_buttons[pair]))->click();
        corvane_test::keep_grab(dialog.grab().toImage(), QStringLiteral("muster_figuren_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('_'))));

        auto *widget = find<muster_serie_widget>(&dialog, QStringLiteral("WD_muster_3_3"));
        // A length-3 figure, 117 × 120 unscaled, as scaled_sizes also expects.
        QCOMPARE(widget->size(), QSize(117, 120));
        const QImage image = widget->grab().toImage();
        const QColor background = widget->palette().color(QPalette::Window);
        // The first outcome, 0, sits in the left column at x 43; the two 1s sit at x 73, 15 pixels
        // apart down the figure.
        QCOMPARE(image.pixelColor(43, 30), QColor(static_cast<Qt::GlobalColor>(first)));
        QCOMPARE(image.pixelColor(73, 45), QColor(static_cast<Qt::GlobalColor>(second)));
        QCOMPARE(image.pixelColor(73, 60), QColor(static_cast<Qt::GlobalColor>(second)));
        // Header line under the names, the separator down to h - 50.
        QCOMPARE(image.pixelColor(58 - 29, 20), QColor(Qt::black));
        // The separator must end between y 69 and 71, at 120 − 50 = 70.
        QCOMPARE(image.pixelColor(58, 69), QColor(Qt::black));
        QCOMPARE(image.pixelColor(58, 71), background);

        // The names and the count: some ink in their boxes, none elsewhere
        // on the left edge band and below the count.
        const auto inked = [&](const QRect &box) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (image.pixelColor(x, y) != background)
                        return true;
            return false;
        };
        QVERIFY(inked(QRect(58 - 35, 0, 33, 19)));
        QVERIFY(inked(QRect(58 + 4, 0, 33, 19)));
        QVERIFY(inked(QRect(0, 75, 117, 40)));
        // Nothing may be drawn below the count box, nor in the four rows between the separator and
        // the count.
        QVERIFY(!inked(QRect(0, 115, 117, 5)));
        QVERIFY(!inked(QRect(0, 71, 117, 4)));
    }

    // Picking the checked pair again reads nothing; another pick reads the
    // counts as they are then.
    void a_pick_takes_a_snapshot()
    {
        statistic_data store;
        corvane_test::feed_store(store, {1, 2});
        muster_statistic_serien dialog(&store, 0.0);
        auto *figure = find<muster_serie_widget>(&dialog, QStringLiteral("WD_muster_2_1"));
        // Pair 0 is checked at construction: 1 and 2 both give 0, one "0,0" window.
        QCOMPARE(figure->shown_figure().count, 1);
        corvane_test::feed_store(store, {3, 4, 5});
        // Clicking the already checked button reads nothing, so the three new numbers stay
        // uncounted.
        find<QRadioButton>(&dialog, QStringLiteral("RB_EC01EC06"))->click();
        QCOMPARE(figure->shown_figure().count, 1);
        find<QRadioButton>(&dialog, QStringLiteral("RB_EC02EC05"))->click();
        find<QRadioButton>(&dialog, QStringLiteral("RB_EC01EC06"))->click();
        // 1 to 5 all give 0 under pair 0: five outcomes, four "0,0" windows.
        QCOMPARE(figure->shown_figure().count, 4);
    }

    void scaled_sizes_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("unscaled") << 0.0 << QList<QSize>{{117, 110}, {117, 120}, {117, 140}};
        // Scaled sizes are truncated: 117 × 0.7 = 81.9 gives 81, and 140 × 0.7 gives 98.
        QTest::newRow("0.3") << 0.3 << QList<QSize>{{81, 77}, {81, 84}, {81, 98}};
    }
    void scaled_sizes()
    {
        QFETCH(double, fraction);
        QFETCH(QList<QSize>, sizes);
        statistic_data store;
        muster_statistic_serien dialog(&store, fraction);
        const QList<muster_serie_widget *> widgets = figure_widgets(dialog);
        for (int i = 0; i < widgets.size(); ++i) {
            // Indices 0 to 3 are length 2, 4 to 11 length 3, the rest length 4.
            const QSize size = sizes.at(i < 4 ? 0 : i < 12 ? 1 : 2);
            QCOMPARE(widgets.at(i)->minimumSize(), size);
            QCOMPARE(widgets.at(i)->maximumSize(), size);
        }
        // 1114 × 0.7 = 779.8 and 825 × 0.7 = 577.5, both truncated.
        QCOMPARE(dialog.size(), fraction == 0.0 ? QSize(1114, 825) : QSize(779, 577));
        auto *radio = find<QRadioButton>(&dialog, QStringLiteral("RB_EC01EC06"));
        QCOMPARE(radio->font().pointSize(), fraction == 0.0 ? 9 : 7);
        QCOMPARE(radio->styleSheet(), fraction == 0.0 ? QString()
                                                      : QStringLiteral("QRadioButton::indicator { width: 10px; height: 10px;}"));
        if (fraction != 0.0) {
            dialog.show();
            corvane_test::keep_grab(dialog.grab().toImage(), QStringLiteral("muster_figuren_scaled"));
        }
    }
};

CORVANE_TEST_MAIN(tst_muster_statistic_serien)
#include "tst_muster_statistic_serien.moc"
