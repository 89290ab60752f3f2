/*
 * Drives the throw-width statistic dialog end to end. Each test fills a fresh statistic_data store
 * with a permanence, opens chart_statistic_throwwidth over it, and reads the result back through
 * three routes, all looked up by object name: the dialog's shown values and labels, its embedded
 * plot widget, and its statistics table. Local helpers model the French and American wheels, so
 * expected widths are computed independently of the dialog, and permanence_of builds permanences
 * with chosen widths. init resets the settings and table form before every test. Tests that feed
 * the store after opening change COB_display_count so that the dialog reads the store again.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <algorithm>
#include <memory>

#include <qwt_plot_barchart.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>

#include "app/setting.h"
#include "app/singleton.h"
#include "charts/chart_statistic_throwwidth.h"
#include "charts/chart_statistic_throwwidth_widget.h"
#include "common/kept_grabs.h"
#include "common/print_targets.h"
#include "common/scripted_dialogs.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

using corvane_test::find;

namespace {

// The wheels clockwise from the zero pocket, 37 for "00".
const QList<int> french_wheel{0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8,  23, 10,
                              5,  24, 16, 33, 1,  20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
// Holds 38 pockets against the French wheel's 37, so distances on it wrap at 38.
const QList<int> american_wheel{0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34, 15, 3,  24, 36, 13, 1,
                                37, 27, 10, 25, 29, 12, 8,  19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2};

const QList<int> &wheel(int table_form)
{
    // Any table form other than 0 selects the American wheel.
    return table_form == 0 ? french_wheel : american_wheel;
}

// Pockets from one number to the next clockwise ('R') or anticlockwise ('L').
int pockets(int table_form, int from, int to, QChar way)
{
    const QList<int> &w = wheel(table_form);
    // The clockwise distance is the index difference wrapped into 0..size-1; e.g. French 5 (index
    // 19) to 17 (index 8) gives (8 - 19 + 37) % 37 = 26.
    const int clockwise = (w.indexOf(to) - w.indexOf(from) + w.size()) % w.size();
    // A repeated number is width 0 in either direction; any letter other than 'R' takes the
    // complement, so 5 to 17 going 'L' is 37 - 26 = 11.
    return from == to || clockwise == 0 ? 0 : way == QLatin1Char('R') ? clockwise : w.size() - clockwise;
}

// The widths a permanence shows when its throws go the ways given, one
// letter per number; the first number has no previous pocket.
QList<int> expected_widths(int table_form, const QList<int> &permanence, const QString &ways)
{
    QList<int> widths;
    // -1 means no number has been taken yet, so the first real number gets width 0.
    int previous = -1;
    for (const int n : permanence) {
        // 99 entries are skipped outright: they add no width, do not become the previous pocket
        // and use no letter of ways.
        if (n == 99)
            continue;
        // The letter is picked by the count of widths so far, so ways needs one letter per non-99
        // number and its first letter is never read; e.g. {5, 17, 99, 32} with "LRR" on the French
        // wheel gives {0, 26, 30}.
        widths << (previous < 0 ? 0 : pockets(table_form, previous, n, ways.at(widths.size())));
        previous = n;
    }
    return widths;
}

// A French permanence whose throws, starting left and alternating, have the
// widths given (the first must be 0).
QList<int> permanence_of(const QList<int> &widths)
{
    // Every such permanence starts at 17, French index 8.
    QList<int> numbers{17};
    int position = french_wheel.indexOf(17);
    for (int i = 1; i < widths.size(); ++i) {
        // Odd throws step clockwise, which pockets() counts as 'R', so expected_widths with ways
        // "LRLR..." gives back the input widths.
        const int step = i % 2 == 0 ? -widths.at(i) : widths.at(i);   // even throws go left
        // Adding 370 keeps the sum non-negative before the modulo for steps down to -370; e.g. {0,
        // 3, 4} moves index 8 to 11 to 7 and yields 17, 27, 25.
        position = (position + step + 37 * 10) % 37;
        numbers << french_wheel.at(position);
    }
    return numbers;
}

QStringList texts_of_row(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

bool is_yellow(const QColor &c)
{
    // Thresholds rather than one exact colour let shades near pure yellow count.
    return c.red() > 220 && c.green() > 220 && c.blue() < 60;
}

} // namespace

class tst_chart_statistic_throwwidth : public QObject
{
    Q_OBJECT

private:
    // The dialog gets store.get() as a raw pointer, so the store must outlive it; declaring store
    // first makes default destruction release dialog first as well.
    std::unique_ptr<statistic_data> store;
    std::unique_ptr<chart_statistic_throwwidth> dialog;

    void set_table_form(int form)
    {
        // Both singletons get the same form, so the setting and the number collection agree
        // throughout a test.
        Singleton<setting>::instance()->set_table_form(form);
        Singleton<number_collection>::instance()->set_table_form(form);
    }
    void feed(const QList<int> &entries) { corvane_test::feed_store(*store, entries); }
    void open(double fraction = 0.0)
    {
        // fraction goes straight to the dialog's constructor; the scaling test shows 0.3 shrinking
        // column widths from 140 to 98.
        dialog = std::make_unique<chart_statistic_throwwidth>(store.get(), fraction);
        dialog->show();
    }
    chart_statistic_throwwidth_widget *plot() const
    {
        return find<chart_statistic_throwwidth_widget>(dialog.get(), QStringLiteral("chart_stat_throwidth_display"));
    }
    QTableWidget *table() const { return find<QTableWidget>(dialog.get(), QStringLiteral("TW_throw_width_stat")); }
    QCheckBox *box(const char *name) const { return find<QCheckBox>(dialog.get(), QLatin1String(name)); }
    QComboBox *combo(const char *name) const { return find<QComboBox>(dialog.get(), QLatin1String(name)); }
    QRadioButton *radio(const char *name) const { return find<QRadioButton>(dialog.get(), QLatin1String(name)); }
    QList<int> plotted() const
    {
        QList<int> values;
        // Plot y values are truncated to int so that they compare with the integer widths.
        for (const double y : plot()->y_values())
            values << int(y);
        return values;
    }

private slots:
    void init()
    {
        // Every test starts from the written settings, the French wheel and hand changes that turn
        // the throw direction.
        corvane_test::write_settings();
        set_table_form(0);
        Singleton<setting>::instance()->set_no_throw_direction_change_on_handchange(false);
        store = std::make_unique<statistic_data>();
    }
    void cleanup()
    {
        // The dialog goes first because it holds a raw pointer to the store.
        dialog.reset();
        store.reset();
        // The singletons outlive each test, so the French form is restored after tests that
        // switched to American.
        set_table_form(0);
    }

    // The widths on the chart follow the direction of every throw, which
    // alternates from "Startwurf" and turns at a hand change unless ignored.
    void widths_follow_the_throw_direction_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("permanence");
        QTest::addColumn<bool>("start_right");
        QTest::addColumn<bool>("ignore_hand_change");
        QTest::addColumn<QString>("ways");   // the direction of every number's throw
        QTest::addColumn<QStringList>("labels");
        // 99 marks a hand change and gets no label.
        const QList<int> small{5, 17, 99, 32};
        const QStringList small_labels{"5", "17", "32"};
        // Plain alternation would give L R L; the hand change before 32 turns the direction, so
        // the third letter repeats R, while ignoring it keeps the alternation.
        QTest::newRow("links, hand change turns") << 0 << small << false << false << "LRR" << small_labels;
        QTest::newRow("links, hand change ignored") << 0 << small << false << true << "LRL" << small_labels;
        QTest::newRow("rechts, hand change turns") << 0 << small << true << false << "RLL" << small_labels;
        QTest::newRow("rechts, hand change ignored") << 0 << small << true << true << "RLR" << small_labels;
        // 37 is the American "00" pocket; two hand changes in a row turn the direction back, so 12
        // keeps the alternating L, and the single change before 5 turns R into L.
        const QList<int> american{0, 37, 99, 99, 12, 99, 5};
        const QStringList american_labels{"0", "00", "12", "5"};
        QTest::newRow("American 00, changes in a row") << 1 << american << false << false << "LRLL"
                                                        << american_labels;
        QTest::newRow("American 00, changes ignored") << 1 << american << false << true << "LRLR" << american_labels;
        // A hand change before the first number flips the starting direction from L to R.
        const QList<int> first{99, 5, 17, 26};
        const QStringList first_labels{"5", "17", "26"};
        QTest::newRow("hand change first") << 0 << first << false << false << "RLR" << first_labels;
        QTest::newRow("hand change first, ignored") << 0 << first << false << true << "LRL" << first_labels;
        // Equal numbers give width 0 whichever way the throw goes.
        QTest::newRow("a number twice") << 0 << QList<int>{8, 8, 30} << false << false << "LRL"
                                        << QStringList{"8", "8", "30"};
    }
    void widths_follow_the_throw_direction()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, permanence);
        QFETCH(bool, start_right);
        QFETCH(bool, ignore_hand_change);
        QFETCH(QString, ways);
        QFETCH(QStringList, labels);
        set_table_form(table_form);
        feed(permanence);
        open();
        // Both controls are set after opening, so the comparisons below pass only if changing them
        // recomputes the widths.
        if (start_right)
            radio("RB_firstthrow_right")->click();
        box("CB_ignore_handchange")->setChecked(ignore_hand_change);
        const QList<int> expected = expected_widths(table_form, permanence, ways);
        // The same widths must appear both in the dialog's values and in the plotted samples.
        QCOMPARE(dialog->shown_values(), expected);
        QCOMPARE(plotted(), expected);
        QCOMPARE(dialog->shown_labels(), labels);
        // Bottom-axis label i names the i-th shown number.
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(plot()->axisScaleDraw(QwtPlot::xBottom)->label(i).text(), labels.at(i));
        // Back to "links" without ignoring: the same permanence read the other way round.
        if (start_right) {
            radio("RB_firstthrow_left")->click();
            // Only the count is compared, since the widths read the other way round differ.
            QCOMPARE(dialog->shown_values().size(), expected.size());
        }
    }

    void statistics_rule_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("skip_first");
        QTest::addColumn<QList<int>>("figures");   // minimum, maximum, mean
        QTest::newRow("none") << QList<int>{} << true << QList<int>{0, 0, 0};
        // A lone value is the first one, so skipping it leaves nothing and every figure stays 0.
        QTest::newRow("one: no minimum reached") << QList<int>{0} << true << QList<int>{0, 0, 0};
        // With skip_first the first value leaves the minimum and maximum but stays in the sum and
        // the divisor: (0 + 3 + 4) / 3 = 2.33 rounds to 2.
        QTest::newRow("0, 3, 4: 7 / 3 rounds down") << QList<int>{0, 3, 4} << true << QList<int>{3, 4, 2};
        // Here 3 / 2 = 1.5 rounds up to 2.
        QTest::newRow("0, 3: 1.5 rounds up") << QList<int>{0, 3} << true << QList<int>{3, 3, 2};
        // 36 is kept out of the maximum, which is 5, yet the mean is 43 / 3 = 14.33, shown as 14.
        QTest::newRow("first only in the sum") << QList<int>{36, 2, 5} << true << QList<int>{2, 5, 14};
        // Without skip_first, 36 becomes the maximum, while the mean stays 14.
        QTest::newRow("a window takes every value") << QList<int>{36, 2, 5} << false << QList<int>{2, 36, 14};
    }
    void statistics_rule()
    {
        QFETCH(QList<int>, values);
        QFETCH(bool, skip_first);
        QFETCH(QList<int>, figures);
        // statistics_of is static, so the rule is tested without a dialog or store.
        const auto f = chart_statistic_throwwidth::statistics_of(values, skip_first);
        QCOMPARE((QList<int>{f.minimum, f.maximum, f.mean}), figures);
    }

    void table_and_window_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("display");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("left_top");   // the fixed left axis, or -1 automatic
        // For i = 1..24, i * 7 mod 19 runs through 1..18 once, then 0 at i = 19 and then 7, 14, 2,
        // 9, 16: a sum of 219 and a mean of 219 / 25 = 8.76, shown as 9.
        QList<int> twenty_five{0};
        for (int i = 1; i < 25; ++i)
            twenty_five << (i * 7) % 19;   // widths 0 to 18
        // row is table row 1 (minimum, maximum, mean, coups); a single throw counts as one coup
        // while its figures stay 0, and small maxima keep the left axis fixed at 0..10.
        QTest::newRow("one coup") << QList<int>{0} << 0 << QStringList{"0", "0", "0", "1"} << 10;
        QTest::newRow("0, 3, 4") << QList<int>{0, 3, 4} << 0 << QStringList{"3", "4", "2", "3"} << 10;
        QTest::newRow("0, 3") << QList<int>{0, 3} << 0 << QStringList{"3", "3", "2", "2"} << 10;
        // Index 3 is a 30-throw window, wider than the 25 throws, so only the four
        // whole-permanence columns appear; the 20-throw row's window sums to 187, and 187 / 20 =
        // 9.35 shows as 9.
        QTest::newRow("25 throws, letzten 30") << twenty_five << 3 << QStringList{"0", "18", "9", "25"} << -1;
        // The last 20 of the 25: 16, 4, 11, 18, 6, 13, 1, 8, 15, 3, 10, 17, 5, 12, 0, 7, 14, 2, 9, 16.
        QTest::newRow("25 throws, letzten 20")
            << twenty_five << 2 << QStringList{"0", "18", "9", "25", "0", "18", "9", "20"} << -1;
        // The oldest throw of the window is its widest: it sets the axis.
        QTest::newRow("widest throw oldest of letzten 10")
            << QList<int>{0, 5, 30, 2, 3, 4, 5, 6, 7, 8, 9, 1} << 1
            << QStringList{"1", "30", "7", "12", "1", "30", "8", "10"} << -1;
    }
    // In the widest-oldest row, the whole permanence sums to 80 over 12 coups (mean 6.67, shown
    // 7), and the 10-throw window 30, 2, ..., 9, 1 sums to 75 (7.5, shown 8).
    void table_and_window()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, display);
        QFETCH(QStringList, row);
        QFETCH(int, left_top);
        // permanence_of makes the dialog's computed widths equal to widths under the default left
        // start.
        feed(permanence_of(widths));
        open();
        // The oldest shown width must match the width at the start of the same-length tail of
        // widths.
        QCOMPARE(dialog->shown_values().mid(0, 1), widths.mid(widths.size() - dialog->shown_values().size(), 1));
        // Index 0 shows the whole permanence; indices 1, 2 and 3 show windows of 10, 20 and 30
        // throws.
        combo("COB_display_count")->setCurrentIndex(display);
        QCOMPARE(texts_of_row(table(), 1), row);
        // Each column is 140 wide and each of the two rows 30 high, so the table is sized to its
        // content.
        QCOMPARE(table()->size(), QSize(140 * row.size(), 60));
        // The replot updates the scale divisions and canvas maps used below.
        plot()->replot();
        if (left_top < 0) {
            QVERIFY(plot()->axisAutoScale(QwtPlot::yLeft));
        } else {
            QVERIFY(!plot()->axisAutoScale(QwtPlot::yLeft));
            QCOMPARE(plot()->axisScaleDiv(QwtPlot::yLeft).upperBound(), double(left_top));
        }
        // The widest throw is on the canvas.
        const QList<int> &shown = dialog->shown_values();
        // Index of the first largest shown width; in the widest-oldest row it is 0, at the
        // canvas's left edge.
        const int widest = int(std::max_element(shown.cbegin(), shown.cend()) - shown.cbegin());
        const QImage canvas = plot()->canvas()->grab().toImage();
        corvane_test::keep_grab(canvas, QStringLiteral("throwwidth_") + QTest::currentDataTag());
        const int x = qRound(plot()->canvasMap(QwtPlot::xBottom).transform(widest));
        const int y = qRound(plot()->canvasMap(QwtPlot::yLeft).transform(shown.at(widest)));
        int yellow = 0;
        // A 7 by 7 square around the mapped point, clipped to the canvas, must hold a yellow
        // pixel; the clipping matters when the marker sits on an edge.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (canvas.rect().contains(x + dx, y + dy))
                    yellow += is_yellow(canvas.pixelColor(x + dx, y + dy));
        QVERIFY2(yellow > 0, "the widest throw is not on the canvas");
    }

    // A window no smaller than the permanence is the whole permanence.
    void window_columns_go_with_the_window()
    {
        QList<int> widths{0};
        for (int i = 1; i < 25; ++i)
            widths << i % 9;
        feed(permanence_of(widths));
        open();
        // Whole-permanence display has four columns: minimum, maximum, mean, coups.
        QCOMPARE(table()->columnCount(), 4);
        combo("COB_display_count")->setCurrentIndex(2);
        // The 20-throw window adds four more columns: 8 x 140 = 1120.
        QCOMPARE(table()->columnCount(), 8);
        QCOMPARE(table()->size(), QSize(1120, 60));
        QCOMPARE(dialog->shown_values().size(), 20);
        combo("COB_display_count")->setCurrentIndex(3);
        // A 30-throw window covers all 25 throws, so the window columns drop again.
        QCOMPARE(table()->columnCount(), 4);
        QCOMPARE(table()->size(), QSize(560, 60));
        QCOMPARE(dialog->shown_values().size(), 25);
        combo("COB_display_count")->setCurrentIndex(0);
        QCOMPARE(table()->columnCount(), 4);
    }

    void cells_look()
    {
        open();
        QCOMPARE(texts_of_row(table(), 0), (QStringList{"Minimum", "Maximum", "Mittelwert", "Coups"}));
        QCOMPARE(texts_of_row(table(), 1), (QStringList{"0", "0", "0", "0"}));
        const QTableWidgetItem *header = table()->item(0, 1);
        const QTableWidgetItem *value = table()->item(1, 1);
        // Header cells get a light blue background and bold text; value cells stay normal weight.
        QCOMPARE(header->background().color(), QColor(227, 247, 255));
        QCOMPARE(header->font().weight(), int(QFont::Bold));
        QCOMPARE(value->font().weight(), int(QFont::Normal));
        for (const QTableWidgetItem *item : {header, value}) {
            // Cells are neither selectable nor editable.
            QCOMPARE(item->flags(), Qt::NoItemFlags);
            QCOMPARE(item->foreground().color(), QColor(Qt::black));
            QCOMPARE(int(item->textAlignment()), int(Qt::AlignCenter));
        }
        // Twelve throws exceed the 10-throw window of index 1, so the four "P" columns appear.
        feed(permanence_of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        combo("COB_display_count")->setCurrentIndex(1);
        QCOMPARE(texts_of_row(table(), 0).mid(4),
                 (QStringList{"P Minimum", "P Maximum", "P Mittelwert", "P Coups"}));
        QCOMPARE(table()->item(0, 6)->background().color(), QColor(227, 247, 255));
        // An empty permanence: items without samples, the axes kept.
        store->resetStatisticStorage();
        // Changing the display count makes the dialog read the now empty store.
        combo("COB_display_count")->setCurrentIndex(0);
        QVERIFY(plot()->has_chart_items());
        QVERIFY(plot()->y_values().isEmpty());
        QCOMPARE(texts_of_row(table(), 1), (QStringList{"0", "0", "0", "0"}));
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Wurfweite"));
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).font().weight(), 75);
    }

    void hand_change_setting_at_opening_data()
    {
        QTest::addColumn<bool>("ignore");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void hand_change_setting_at_opening()
    {
        QFETCH(bool, ignore);
        // The setting is written before opening, so it alone decides the checkbox and the first
        // computed widths.
        Singleton<setting>::instance()->set_no_throw_direction_change_on_handchange(ignore);
        feed({5, 17, 99, 32});
        open();
        QCOMPARE(box("CB_ignore_handchange")->isChecked(), ignore);
        // Reuses the turn and ignore cases of the first data rows.
        QCOMPARE(dialog->shown_values(), expected_widths(0, {5, 17, 99, 32}, ignore ? "LRL" : "LRR"));
    }

    void options_of_the_view()
    {
        feed(permanence_of({0, 4, 8, 12, 3}));
        open();
        // An unchanged curve pointer shows that toggling the table did not rebuild the chart.
        const QwtPlotItem *item = plot()->curve();
        const QVector<double> before = plot()->y_values();
        // The table hides, the chart stays as it is.
        box("CB_tabelle_statistic")->click();
        QVERIFY(!table()->isVisible());
        QCOMPARE(plot()->curve(), item);
        QCOMPARE(plot()->y_values(), before);
        box("CB_tabelle_statistic")->click();
        QVERIFY(table()->isVisible());
        // Horizontal grid lines only.
        box("CB_display_Y_Grid")->setChecked(true);
        // The plot holds a single grid item, whose vertical lines stay off.
        const auto *grid = static_cast<const QwtPlotGrid *>(plot()->itemList(QwtPlotItem::Rtti_PlotGrid).first());
        QVERIFY(grid->yEnabled() && !grid->xEnabled());
        // Bars, then a line again.
        combo("COB_chart_form")->setCurrentIndex(1);
        // The form combo rebuilds the items: bars replace the curve and keep all five samples.
        QVERIFY(plot()->bar_chart() && !plot()->curve());
        QCOMPARE(plot()->bar_chart()->dataSize(), size_t(5));
        corvane_test::keep_grab(dialog->grab().toImage(), QStringLiteral("throwwidth_window_bars"));
        combo("COB_chart_form")->setCurrentIndex(0);
        QVERIFY(plot()->curve() && !plot()->bar_chart());
    }

    // The window shows the permanence of its last refresh.
    void new_coups_show_at_the_next_refresh()
    {
        feed({5, 17, 32});
        open();
        QCOMPARE(dialog->shown_values().size(), 3);
        feed({0, 26});
        // This update does not re-read the store here, so the two new coups stay hidden.
        dialog->throwwidth_statistic_update(general_player::SP1);
        QCOMPARE(dialog->shown_values().size(), 3);
        QCOMPARE(plot()->y_values().size(), 3);
        // The display-count change re-reads the store, now five coups ending with 26.
        combo("COB_display_count")->setCurrentIndex(1);
        QCOMPARE(dialog->shown_values().size(), 5);
        QCOMPARE(plot()->y_values().size(), 5);
        QCOMPARE(dialog->shown_labels().last(), QStringLiteral("26"));
        // update_chart(true) keeps the five samples in place.
        dialog->update_chart(true);
        QCOMPARE(plot()->y_values().size(), 5);
    }

    void scaling_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("column_width");
        QTest::addColumn<int>("row_height");
        QTest::addColumn<int>("control_points");
        QTest::addColumn<int>("table_points");
        QTest::addColumn<int>("title_points");
        QTest::addColumn<int>("indicator");
        QTest::newRow("unscaled") << 0.0 << 140 << 30 << 9 << 9 << 11 << 0;
        // At fraction 0.3, sizes shrink to 70 percent: 140 to 98 and 30 to 21.
        QTest::newRow("0.3") << 0.3 << 98 << 21 << 7 << 6 << 6 << 10;
    }
    void scaling()
    {
        QFETCH(double, fraction);
        QFETCH(int, column_width);
        QFETCH(int, row_height);
        QFETCH(int, control_points);
        QFETCH(int, table_points);
        QFETCH(int, title_points);
        QFETCH(int, indicator);
        feed(permanence_of({0, 4, 8, 12, 3, 5, 6, 7, 8, 9, 10, 11}));
        open(fraction);
        combo("COB_display_count")->setCurrentIndex(1);
        QCOMPARE(table()->horizontalHeader()->defaultSectionSize(), column_width);
        QCOMPARE(table()->verticalHeader()->defaultSectionSize(), row_height);
        // Eight columns for 12 throws under the 10-throw window, and two rows.
        QCOMPARE(table()->size(), QSize(8 * column_width, 2 * row_height));
        QCOMPARE(table()->item(1, 5)->font().pointSize(), table_points);
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).font().pointSize(), title_points);
        for (QWidget *control : QList<QWidget *>{box("CB_tabelle_statistic"), radio("RB_firstthrow_left")})
            QCOMPARE(control->font().pointSize(), control_points);
        if (indicator > 0) {
            // Scaled, the controls in the dialog's font take that of "Startwurf:" too.
            for (QWidget *control : QList<QWidget *>{box("CB_ignore_handchange"), combo("COB_display_count")})
                QCOMPARE(control->font().pointSize(), control_points);
            QVERIFY(box("CB_display_Y_Grid")
                        ->styleSheet()
                        .contains(QStringLiteral("width: %1px; height: %1px;").arg(indicator)));
            QVERIFY(radio("RB_firstthrow_right")->styleSheet().startsWith(QStringLiteral("QRadioButton::indicator")));
            // The maximum height is cut by the same fraction of Qt's widget size limit, 16777215.
            QCOMPARE(dialog->maximumHeight(), int(16777215 - 0.3 * 16777215));
        }
        corvane_test::keep_grab(dialog->grab().toImage(),
                                QStringLiteral("throwwidth_window_") + QTest::currentDataTag());
    }

    void print_writes_one_page()
    {
        pdf_print_target target;
        // Both objects live for the whole test; the check reads the first file target reports and
        // expects exactly one page and no recorded messages.
        scripted_dialogs dialogs;
        feed({5, 17, 32});
        open();
        QPushButton *print = nullptr;
        // The print button is found by its text "Drucken"; if several match, the last one wins.
        for (QAbstractButton *button : find<QDialogButtonBox>(dialog.get(), QStringLiteral("buttonBox"))->buttons())
            if (button->text() == QLatin1String("Drucken"))
                print = qobject_cast<QPushButton *>(button);
        QVERIFY(print);
        QCOMPARE(find<QDialogButtonBox>(dialog.get(), QStringLiteral("buttonBox"))->buttonRole(print),
                 QDialogButtonBox::ActionRole);
        print->click();
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(pdf_print_target::page_count(corvane_test::read_file(target.file(1))), 1);
        // The written file is removed so that repeated runs leave no output behind.
        QFile::remove(target.file(1));
    }

    void destructor_says_closed()
    {
        open();
        // The spy outlives the dialog, so it can count a signal emitted during destruction.
        QSignalSpy closed(dialog.get(), &chart_statistic_throwwidth::chart_statistic_dialog_close);
        dialog.reset();
        QCOMPARE(closed.size(), 1);
    }
};

CORVANE_TEST_MAIN(tst_chart_statistic_throwwidth)
#include "tst_chart_statistic_throwwidth.moc"
