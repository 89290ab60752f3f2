/*
 * Drives the chance-statistic dialog against a statistic_data store fed with permanences, and
 * checks what its chart_statistic_widget plots. A separate recount of each permanence, built from
 * the numbers' hit properties, gives the expected hits or gaps per bet; expected_bars reorders and
 * trims them for each chance type and table form. Each test gets a fresh store from init, opens a
 * dialog with open(), selects the occurrence mode and chance type through the dialog's combo
 * boxes, and reads back bars, axis scales, labels, titles, fonts and sizes. Further tests cover
 * language switching, table-dependent chance types, the grid box, printing and scaling by a
 * fraction.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStandardItemModel>

#include <algorithm>
#include <iterator>
#include <memory>

#include <qwt_plot_barchart.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

#include "app/setting.h"
#include "app/singleton.h"
#include "charts/chart_statistic.h"
#include "charts/chart_statistic_widget.h"
#include "common/english_translation.h"
#include "common/kept_grabs.h"
#include "common/statistic_table_cells.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/number_control.h"
#include "statistics/statistic_data.h"

using J = jetons;
using corvane_test::find;

namespace {

// The test's own count of a permanence: hits and the coups since the last
// hit of every table bet and announced bet, from the bets each number wins.
class recount
{
public:
    // Walks the entries in order. A 99 is skipped and does not advance coups. For any other
    // number, every code in its hit property's plein, ec, dz, kl, ts, tp, ca and ch fields other
    // than NO_JETON gains a hit and records the current coup index; announced codes come from
    // number_control for the plein. Example: entries 5, 99, 5 give coups 2 and the plein of 5 two
    // hits, the last at coup 1.
    explicit recount(const QList<int> &entries)
    {
        const number_collection *numbers = Singleton<number_collection>::instance();
        const number_control *announced = Singleton<number_control>::instance();
        for (const int n : entries) {
            if (n == 99)
                continue;
            const number_hit_property hit = numbers->get_hit_property(n);
            QList<int> won{hit.plein, hit.ec[0], hit.ec[1], hit.ec[2], hit.dz, hit.kl, hit.ts[0], hit.ts[1]};
            won += QList<int>(std::begin(hit.tp), std::end(hit.tp));
            won += QList<int>(std::begin(hit.ca), std::end(hit.ca));
            won += QList<int>(std::begin(hit.ch), std::end(hit.ch));
            for (const int code : won) {
                if (code != J::NO_JETON) {
                    ++bet_hits[code];
                    bets[code] = coups;
                }
            }
            for (const J::ext_jeton_names code : announced->get_ext_jetons_for_number(J::jeton_names(hit.plein))) {
                ++ext_hits[code];
                ext[code] = coups;
            }
            ++coups;
        }
    }

    // Mode 0 hits, mode 1 gaps, of the codes first .. first + count - 1.
    QList<int> table(int first, int count, int mode) const { return of(first, count, mode, bet_hits, bets); }
    QList<int> announced(int first, int count, int mode) const { return of(first, count, mode, ext_hits, ext); }

    int coups = 0;

private:
    // Any mode other than 0 yields gaps. A gap counts the coups after the last hit: with coups 10
    // and a last hit at coup 7 it is 10 - 1 - 7 = 2. A code never hit gets 0 hits and a gap of all
    // coups.
    QList<int> of(int first, int count, int mode, const QMap<int, int> &hits, const QMap<int, int> &last) const
    {
        QList<int> values;
        for (int code = first; code < first + count; ++code) {
            if (mode == 0)
                values << hits.value(code);
            else
                values << (last.contains(code) ? coups - 1 - last.value(code) : coups);
        }
        return values;
    }

    QMap<int, int> bet_hits, bets, ext_hits, ext;   // hits and the coup of the last hit, by code
};

// What chance type `type` should show: the recount in the store's order,
// the American table without cheval 0-3 and transversale 0-2-3, and only
// the bars the table has.
QList<int> expected_bars(const recount &count, int type, int mode, bool american)
{
    // Bar counts per chance type for the French and the American table. The list built below is
    // cut to this length, and type must lie in 0 to 11 because it indexes these arrays.
    static const int french_bars[12] = {37, 60, 23, 14, 11, 6, 6, 10, 5, 37, 37, 37};
    static const int american_bars[12] = {38, 63, 23, 16, 11, 6, 6, 10, 5, 38, 38, 38};
    QList<int> values;
    switch (type) {
    case 0:
        // On the American table PL37 goes second, the position that bottom_labels expects to read
        // "00", followed by PL01 to PL36, for 38 bars.
        values = count.table(J::PL00, 1, mode);
        if (american)
            values += count.table(J::PL37, 1, mode);
        values += count.table(J::PL01, 36, mode);
        break;
    case 1:
        values = count.table(J::CH01, 63, mode);
        // The bet the American table lacks stays as a zero bar at index 2 instead of being
        // removed, so the bars after it keep their places.
        if (american)
            values[2] = 0;
        break;
    case 2:
        values = count.table(J::CA01, 23, mode);
        break;
    case 3:
        values = count.table(J::TP01, 16, mode);
        // Same as for cheval: index 1 is zeroed rather than dropped on the American table.
        if (american)
            values[1] = 0;
        break;
    case 4:
        values = count.table(J::TS01, 11, mode);
        break;
    case 5:
        values = count.table(J::KL01, 6, mode);
        break;
    case 6:
        values = count.table(J::EC01, 6, mode);
        break;
    case 7:
        values = count.announced(J::FI00, 10, mode);
        break;
    case 8:
        values = count.announced(J::GS, 5, mode);
        break;
    default:
        // Types 9, 10 and 11 each take 38 announced codes starting at EN00, ZN00 or DN00; the
        // French table then keeps only the first 37.
        values = count.announced(type == 9 ? J::EN00 : type == 10 ? J::ZN00 : J::DN00, 38, mode);
        break;
    }
    return values.mid(0, american ? american_bars[type] : french_bars[type]);
}

const QList<int> &french_permanence = corvane_test::hand_worked_permanence;
// The 99 entries are left out by recount, so 16 entries make 13 coups.
const QList<int> american_permanence{37, 0, 99, 3, 37, 2, 17, 99, 0, 36, 1, 22, 37, 28, 99, 14};

void use_table(bool american)
{
    // Both singletons hold a table form and are set together, so neither is left on the other form
    // when tests switch tables.
    Singleton<setting>::instance()->set_table_form(american ? 1 : 0);
    Singleton<number_collection>::instance()->set_table_form(american ? 1 : 0);
}

QList<int> repeated(int number, int times)
{
    QList<int> entries;
    for (int i = 0; i < times; ++i)
        entries << number;
    return entries;
}

} // namespace

class tst_chart_statistic : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and open, and released in cleanup with the dialog first, because the
    // dialog is given the store's raw pointer.
    std::unique_ptr<statistic_data> store;
    std::unique_ptr<chart_statistic> dialog;

    void feed(const QList<int> &entries) { corvane_test::feed_store(*store, entries); }

    chart_statistic *open(int mode, double fraction = 0.0)
    {
        // mode selects the occurrence box's start index (0 hits, 1 gaps) and fraction scales fonts
        // and sizes (see scaling). Assigning to dialog destroys any previous dialog.
        dialog = std::make_unique<chart_statistic>(mode, store.get(), fraction);
        return dialog.get();
    }

    chart_statistic_widget *plot() const { return find<chart_statistic_widget>(dialog.get(), "chart_stat_display"); }
    QComboBox *occurrence_box() const { return find<QComboBox>(dialog.get(), "COB_occurrence"); }
    QComboBox *chance_box() const { return find<QComboBox>(dialog.get(), "COB_jetontype"); }

    QPushButton *print_button() const { return corvane_test::print_button(dialog.get()); }

    // Reads the samples of the single bar chart. A sample whose x is not its own index becomes -1,
    // and a plot with no bar chart or several gives {-1}, so misplaced bars or extra charts show
    // up in the compared list.
    QList<int> bars() const
    {
        const auto items = plot()->itemList(QwtPlotItem::Rtti_PlotBarChart);
        if (items.size() != 1)
            return {-1};
        const auto *chart = static_cast<const QwtPlotBarChart *>(items.first());
        QList<int> values;
        for (size_t i = 0; i < chart->dataSize(); ++i) {
            const QPointF sample = chart->sample(int(i));
            values << (sample.x() == double(i) ? int(sample.y()) : -1);
        }
        return values;
    }

    QString bottom_label(int position) const
    {
        // Asks the x axis scale draw directly, so the text is the one the axis would draw at that
        // integer position.
        return plot()->axisScaleDraw(QwtPlot::xBottom)->label(position).text();
    }

    const QwtPlotGrid *grid() const
    {
        // value(0) gives null when the plot has no grid item.
        return static_cast<const QwtPlotGrid *>(plot()->itemList(QwtPlotItem::Rtti_PlotGrid).value(0));
    }

    void keep(const QString &name) const
    {
        // Grabs are saved only when CORVANE_KEEP_GRABS is set, so normal runs write no images.
        if (qEnvironmentVariableIsSet("CORVANE_KEEP_GRABS"))
            corvane_test::keep_grab(dialog->grab().toImage(), name);
    }

private slots:
    void init()
    {
        // The singletons outlive each test, so every test is put back on the French table with
        // language term 0 before it gets a new empty store.
        use_table(false);
        Singleton<setting>::instance()->set_language_term(0);
        store = std::make_unique<statistic_data>();
    }

    void cleanup()
    {
        dialog.reset();
        store.reset();
    }

    void bars_are_the_counted_hits_and_gaps_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        // 2 tables × 12 chance types × 2 modes give 48 rows.
        for (const bool american : {false, true})
            for (int type = 0; type < 12; ++type)
                for (int mode = 0; mode < 2; ++mode)
                    QTest::addRow("%s type %d %s", american ? "american" : "french", type, mode ? "gaps" : "hits")
                        << american << type << mode;
    }

    // The store counts; the chart must show its figures for the right bets,
    // in the right places, with the table's adjustments.
    void bars_are_the_counted_hits_and_gaps()
    {
        QFETCH(bool, american);
        QFETCH(int, type);
        QFETCH(int, mode);
        use_table(american);
        const QList<int> &entries = american ? american_permanence : french_permanence;
        feed(entries);
        const recount count(entries);
        // The store must count as many coups as recount, so it also leaves the 99 entries out.
        QCOMPARE(store->get_coup_count(), count.coups);

        open(mode);
        chance_box()->setCurrentIndex(type);
        const QList<int> expected = expected_bars(count, type, mode, american);
        QCOMPARE(bars(), expected);
        QCOMPARE(dialog->get_chance_list(), expected);
        // The x range and the axis interval must span exactly the bars, for example 0 to 36 for 37
        // French pleins.
        QCOMPARE(dialog->get_x_range(), qMakePair(0, expected.size() - 1));
        QCOMPARE(plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, expected.size() - 1));
        keep(QStringLiteral("chance_chart_%1_%2_%3").arg(american ? "american" : "french").arg(type).arg(mode));
    }

    void bottom_labels_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("labels");   // of positions 0, 1, 2, ..., the last given for the last bar
        QTest::addColumn<QString>("last");

        const auto row = [](const char *name, bool american, int type, const QStringList &labels, const char *last) {
            QTest::newRow(name) << american << type << labels << QString::fromLatin1(last);
        };
        row("french plein", false, 0, {"0", "1", "2"}, "36");
        row("american plein", true, 0, {"0", "00", "1", "2"}, "36");
        row("french cheval", false, 1, {"1", "2"}, "60");
        row("american cheval", true, 1, {"1", "2", "3"}, "63");
        row("french transversale", false, 3, {"1"}, "14");
        row("columns and dozens", false, 5, {"K I", "K II", "K III", "D I"}, "D III");
        row("simple chances", false, 6, {"1-18", "EVEN"}, "19-36");
        row("finals", false, 7, {"0", "1"}, "9");
        row("series", false, 8, {"GS", "KS"}, "ZS");
        row("american neighbours", true, 11, {"0", "1"}, "37");
        row("french neighbours", false, 9, {"0"}, "36");
    }

    void bottom_labels()
    {
        QFETCH(bool, american);
        QFETCH(int, type);
        QFETCH(QStringList, labels);
        QFETCH(QString, last);
        use_table(american);
        open(0);
        chance_box()->setCurrentIndex(type);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(bottom_label(i), labels.at(i));
        // The last label is checked both at the axis upper bound and at the last bar, so the axis
        // must end on the last bar.
        QCOMPARE(bottom_label(int(plot()->axisScaleDiv(QwtPlot::xBottom).upperBound())), last);
        QCOMPARE(bottom_label(bars().size() - 1), last);
    }

    void value_axis_data()
    {
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("top");
        QTest::addColumn<double>("step");
        // Up to 10 the axis top stays 10 with step 1. Above that, the top is the largest value and
        // the step grows: 37 gives 3, and 250 gives 25.
        QTest::newRow("no coups") << 0 << 10 << 1.0;
        QTest::newRow("10") << 10 << 10 << 1.0;
        QTest::newRow("11") << 11 << 11 << 1.0;
        QTest::newRow("37") << 37 << 37 << 3.0;
        QTest::newRow("250") << 250 << 250 << 25.0;
    }

    // The number 1 again and again: 1-18, RED and ODD reach `largest`.
    void value_axis()
    {
        QFETCH(int, largest);
        QFETCH(int, top);
        QFETCH(double, step);
        // With largest 0 nothing is fed and every bar is 0, yet the axis must still run to 10.
        feed(repeated(1, largest));
        open(0);
        chance_box()->setCurrentIndex(6);
        const QList<int> shown = bars();
        QCOMPARE(*std::max_element(shown.cbegin(), shown.cend()), largest);
        QCOMPARE(plot()->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, top));
        QCOMPARE(plot()->axisStepSize(QwtPlot::yLeft), step);
    }

    // Regression: TP16 (00-2-3), which the French table does not have, kept
    // the gap of the whole permanence while 2 and 3 stayed away, and the
    // value axis ran to it over every bar shown.
    void bets_the_table_lacks_do_not_steer_the_value_axis()
    {
        // 463 fives, then 36 down to 4 (33 entries), then 1 and 0 make 498 coups. The store's 16th
        // transversale entry never hits, so its gap is all 498 coups, but the French table shows
        // only the first 14.
        QList<int> entries = repeated(5, 463);
        for (int n = 36; n >= 4; --n)
            entries << n;
        entries << 1 << 0;   // 0 wins the transversales 0-1-2 and 0-2-3
        feed(entries);
        QCOMPARE(store->get_tp_stat(1).size(), 16);
        QCOMPARE(store->get_tp_stat(1).last(), 498);
        open(1);
        chance_box()->setCurrentIndex(3);
        const QList<int> shown = bars();
        QCOMPARE(shown, expected_bars(recount(entries), 3, 1, false));
        const int largest = *std::max_element(shown.cbegin(), shown.cend());
        // The gaps shown lie between 10 and 40, so an axis top of 498 would fail the check that
        // follows.
        QVERIFY(largest > 10 && largest < 40);
        QCOMPARE(plot()->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, largest));
        keep(QStringLiteral("chance_chart_transversale_gaps"));
    }

    void titles_follow_the_choices()
    {
        feed(french_permanence);
        open(0);
        // In German with language term 0, mode 0 titles the dialog "Wie oft?" and mode 1 titles it
        // "Seit wann nicht?".
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Wie oft?"));
        QCOMPARE(chance_box()->count(), 12);
        QCOMPARE(chance_box()->currentIndex(), 0);
        QCOMPARE(plot()->title().text(), QStringLiteral("Plein"));
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Coups"));

        chance_box()->setCurrentIndex(5);
        QCOMPARE(chance_box()->currentText(), QStringLiteral("Kolonne/Dutzend"));
        // The combo text and the plot title differ in spacing, so the title does not simply repeat
        // the selected item.
        QCOMPARE(plot()->title().text(), QStringLiteral("Kolonne / Dutzend"));
        // Switching the occurrence keeps the chance type and plots the store's column/dozen
        // figures for the new mode.
        occurrence_box()->setCurrentIndex(1);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Seit wann nicht?"));
        QCOMPARE(plot()->title().text(), QStringLiteral("Kolonne / Dutzend"));
        QCOMPARE(bars(), store->get_column_dozen_stat(1));
        occurrence_box()->setCurrentIndex(0);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Wie oft?"));
        QCOMPARE(bars(), store->get_column_dozen_stat(0));

        // A new dialog opened in mode 1 starts on occurrence 1 and chance type 0, so it shows the
        // plein gaps.
        open(1);
        QCOMPARE(occurrence_box()->currentIndex(), 1);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Seit wann nicht?"));
        QCOMPARE(bars(), expected_bars(recount(french_permanence), 0, 1, false));
    }

    void english_bet_terms()
    {
        // Language term 1 gives English terms for the first five types only; the sixth item and
        // the simple-chances plot title stay German.
        Singleton<setting>::instance()->set_language_term(1);
        feed(french_permanence);
        open(0);
        const QStringList english{"Straight Up", "Split", "Corner", "Street", "Six Line", "Kolonne/Dutzend"};
        for (int i = 0; i < english.size(); ++i)
            QCOMPARE(chance_box()->itemText(i), english.at(i));
        chance_box()->setCurrentIndex(3);
        QCOMPARE(plot()->title().text(), QStringLiteral("Street"));
        // Type 3 shows the first 14 of the store's 16 transversale hit counts on the French table.
        QCOMPARE(bars(), store->get_tp_stat(0).mid(0, 14));
        chance_box()->setCurrentIndex(6);
        QCOMPARE(plot()->title().text(), QStringLiteral("Einfache Chancen"));
    }

    void a_change_of_language_keeps_the_chart()
    {
        feed(french_permanence);
        open(1);
        chance_box()->setCurrentIndex(6);
        QPushButton *print = print_button();
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Drucken"));
        {
            // While this object lives the dialog shows English texts. The checks after the block
            // expect German again, with the same selection.
            const english_translation english;
            QVERIFY(english.loaded());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Since when not?"));
            QCOMPARE(occurrence_box()->currentText(), QStringLiteral("Since when not?"));
            QCOMPARE(chance_box()->count(), 12);
            QCOMPARE(chance_box()->currentText(), QStringLiteral("Even Chances"));
            QCOMPARE(plot()->title().text(), QStringLiteral("Even Chances"));
            QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Coups"));
            QCOMPARE(find<QCheckBox>(dialog.get(), "CB_grid_display")->text(), QStringLiteral("Show horizontal grid"));
            QCOMPARE(print->text(), QStringLiteral("Print"));
            QCOMPARE(bars(), store->get_simple_chance_stat(1));
        }
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Seit wann nicht?"));
        QCOMPARE(chance_box()->currentText(), QStringLiteral("Einfache Chancen"));
    }

    void series_only_on_the_french_table_data()
    {
        QTest::addColumn<bool>("american");
        QTest::newRow("french") << false;
        QTest::newRow("american") << true;
    }

    void series_only_on_the_french_table()
    {
        QFETCH(bool, american);
        use_table(american);
        open(0);
        // Chance types are disabled rather than removed, so the box keeps 12 items; only type 8 is
        // disabled, and only on the American table.
        const auto *model = qobject_cast<QStandardItemModel *>(chance_box()->model());
        QVERIFY(model);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(model->item(i)->isEnabled(), i != 8 || !american);
    }

    void the_grid_box_switches_horizontal_lines()
    {
        open(0);
        auto *box = find<QCheckBox>(dialog.get(), "CB_grid_display");
        // The grid starts without horizontal lines. The box then switches only the y lines, and
        // the x lines stay off either way.
        QVERIFY(!box->isChecked());
        QVERIFY(!grid()->yEnabled());
        box->setChecked(true);
        QVERIFY(grid()->yEnabled());
        QVERIFY(!grid()->xEnabled());
        keep(QStringLiteral("chance_chart_grid"));
        box->setChecked(false);
        QVERIFY(!grid()->yEnabled());
        QVERIFY(!grid()->xEnabled());
    }

    void an_unknown_chance_type_shows_nothing()
    {
        feed(french_permanence);
        open(0);
        // Index -1 leaves no chance type selected; the dialog must then hold no list, an x range
        // of 0 to 0, an empty name and no bars.
        chance_box()->setCurrentIndex(-1);
        QCOMPARE(dialog->get_chance_list(), QList<int>());
        QCOMPARE(dialog->get_x_range(), qMakePair(0, 0));
        QCOMPARE(dialog->chance_type_name(), QString());
        QCOMPARE(bars(), QList<int>());
        QCOMPARE(bottom_label(0), QStringLiteral("1"));   // label kind 1
    }

    void printing_data()
    {
        QTest::addColumn<bool>("printer_there");
        QTest::newRow("PDF") << true;
        QTest::newRow("no default printer") << false;
    }

    void printing()
    {
        QFETCH(bool, printer_there);
        feed(french_permanence);
        // Opened scaled by 0.1. Printing must return an empty message both with and without a
        // default printer.
        open(0, 0.1);
        QPushButton *print = print_button();
        QCOMPARE(print->text(), QStringLiteral("Drucken"));
        QCOMPARE(corvane_test::print_faults(dialog.get(), printer_there), QString());
        // The dialog goes on as before.
        QVERIFY(dialog->isEnabled() && print->isEnabled());
        chance_box()->setCurrentIndex(6);
        QCOMPARE(bars(), store->get_simple_chance_stat(0));
    }

    void scaling_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("title_points");
        QTest::addColumn<int>("axis_points");
        QTest::addColumn<int>("control_points");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<int>("maximum_height");
        // Maximum height is 800 × (1 - fraction): 0.1 gives 720 and 0.3 gives 560. Title fonts
        // drop from 11 to 9 to 7 points.
        QTest::newRow("0") << 0.0 << 11 << 9 << 9 << QString() << 800;
        QTest::newRow("0.1") << 0.1 << 9 << 9 << 9 << "QCheckBox::indicator { width: 13px; height: 13px;}" << 720;
        QTest::newRow("0.3") << 0.3 << 7 << 7 << 7 << "QCheckBox::indicator { width: 10px; height: 10px;}" << 560;
    }

    void scaling()
    {
        QFETCH(double, fraction);
        QFETCH(int, title_points);
        QFETCH(int, axis_points);
        QFETCH(int, control_points);
        QFETCH(QString, indicator);
        QFETCH(int, maximum_height);
        open(0, fraction);
        QCOMPARE(plot()->font().pointSize(), 10);
        QCOMPARE(plot()->title().font().pointSize(), title_points);
        QCOMPARE(plot()->axisTitle(QwtPlot::yLeft).font().pointSize(), title_points);
        for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)})
            QCOMPARE(plot()->axisFont(axis).pointSize(), axis_points);
        auto *box = find<QCheckBox>(dialog.get(), "CB_grid_display");
        QCOMPARE(box->styleSheet(), indicator);
        QCOMPARE(box->font().pointSize(), control_points);
        QCOMPARE(occurrence_box()->font().pointSize(), control_points);
        QCOMPARE(chance_box()->font().pointSize(), control_points);
        QCOMPARE(dialog->maximumHeight(), maximum_height);
        // The dialog asks for 1133 × 637 but is bounded by its maximum size, so at 0.3 the height
        // of 637 becomes 560.
        QCOMPARE(dialog->size(), QSize(1133, 637).boundedTo(dialog->maximumSize()));
        if (fraction == 0.0) {
            QCOMPARE(occurrence_box()->maximumWidth(), 140);
            QCOMPARE(chance_box()->maximumWidth(), 200);
            QCOMPARE(find<QDialogButtonBox>(dialog.get(), "buttonBox")->font().pointSize(), 10);
            QCOMPARE(dialog->maximumWidth(), 999999);
        } else {
            // The combo widths shrink in proportion to the fraction, with the same int()
            // truncation as the dialog's own computation.
            QCOMPARE(occurrence_box()->maximumWidth(), int(140 - fraction * 140));
            QCOMPARE(chance_box()->maximumWidth(), int(200 - fraction * 200));
        }
        keep(QStringLiteral("chance_chart_scaled_%1").arg(fraction));
    }
};

CORVANE_TEST_MAIN(tst_chart_statistic)
#include "tst_chart_statistic.moc"
