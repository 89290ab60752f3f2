#include <QAction>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>

#include <qwt_plot_barchart.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

#include "app/setting.h"
#include "charts/chart_statistic_widget.h"
#include "charts/colour_contrast.h"
#include "common/kept_grabs.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "mainwindow/player_panels.h"
#include "statistics/statistic_data.h"

using corvane_test::find;
using corvane_test::start_game;
using corvane_test::throw_coup;

namespace {

chart_statistic_widget *chart(const MainWindow &w, const char *name)
{
    return find<chart_statistic_widget>(&w, QLatin1String(name));
}

// What a chart shows: "bottom top | label=value ..." for its value axis and
// each bar with the text under it.
QString shown(const chart_statistic_widget *plot)
{
    const QwtScaleDiv &axis = plot->axisScaleDiv(QwtPlot::yLeft);
    QString text = QStringLiteral("%1 %2 |").arg(axis.lowerBound()).arg(axis.upperBound());
    const QwtPlotItemList bars = plot->itemList(QwtPlotItem::Rtti_PlotBarChart);
    if (bars.size() != 1)
        return QStringLiteral("bar items: %1").arg(bars.size());
    const auto *item = static_cast<const QwtPlotBarChart *>(bars.first());
    const QwtScaleDraw *labels = plot->axisScaleDraw(QwtPlot::xBottom);
    for (size_t i = 0; i < item->dataSize(); ++i)
        text += QStringLiteral(" %1=%2").arg(labels->label(double(i)).text()).arg(item->sample(int(i)).y());
    return text;
}

const QString empty_chart = QStringLiteral("0 10 | -=0 -=0 -=0");

bool labels_shown(const MainWindow &w)
{
    const bool first = !find<QLabel>(&w, QStringLiteral("LB_to_less_coup1"))->isHidden();
    const bool second = !find<QLabel>(&w, QStringLiteral("LB_to_less_coup2"))->isHidden();
    if (first != second)
        qFatal("the two labels disagree");
    return first;
}

} // namespace

class tst_mainwindow_cold_hot : public QObject
{
    Q_OBJECT

private:
    int updates = 0;

    // Counts the numbers into the window's store as coups, the last with
    // display update, and returns once the window has shown that update.
    void feed(test_main_window &w, const QList<int> &numbers)
    {
        number_collection *collection = Singleton<number_collection>::instance();
        const int before = updates;
        for (int i = 0; i < numbers.size(); ++i)
            emit w.update_statistic_data(collection->get_hit_property(numbers.at(i)), i == numbers.size() - 1);
        // Queued behind the window's own update slot.
        QTRY_COMPARE(updates, before + 1);
    }

private slots:
    void init()
    {
        corvane_test::reset_game_singletons();
        updates = 0;
    }

    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void axis_margin_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("margin");
        for (const int v : {0, 9, 999})
            QTest::addRow("%d", v) << v << 10;
        for (const int v : {1000, 1234, 9999})
            QTest::addRow("%d", v) << v << 100;
        for (const int v : {10000, 99999})
            QTest::addRow("%d", v) << v << 1000;
    }
    void axis_margin()
    {
        QFETCH(int, value);
        QFETCH(int, margin);
        QCOMPARE(MainWindow::axis_margin(value), margin);
    }

    // Each step empties the store behind the window's back (as a new start
    // capital does) and counts the hits of numbers 1, 2 and 3 with one coup
    // each of enough other numbers to pass the threshold; the hot axis keeps
    // what it reached until the charts are reset.
    void hot_axis_only_grows_data()
    {
        QTest::addColumn<QList<QList<int>>>("steps");   // hits of 1, 2, 3
        QTest::addColumn<QStringList>("hot");
        QTest::newRow("from a reset, then higher")
            << QList<QList<int>>{{12, 9, 7}, {40, 35, 30}}
            << QStringList{"0 22 | 1=12 2=9 3=7", "20 50 | 1=40 2=35 3=30"};
        QTest::newRow("lower values keep the axis")
            << QList<QList<int>>{{40, 35, 30}, {12, 9, 7}}
            << QStringList{"20 50 | 1=40 2=35 3=30", "20 50 | 1=12 2=9 3=7"};
        // The top reached again exactly counts as reached: the bottom follows.
        // (Equal hits: the smaller gap first.)
        QTest::newRow("the same top raises the bottom")
            << QList<QList<int>>{{12, 9, 7}, {12, 12, 12}}
            << QStringList{"0 22 | 1=12 2=9 3=7", "2 22 | 3=12 2=12 1=12"};
        QTest::newRow("four digits: margin 100")
            << QList<QList<int>>{{1234, 1100, 1000}} << QStringList{"900 1334 | 1=1234 2=1100 3=1000"};
    }
    void hot_axis_only_grows()
    {
        QFETCH(QList<QList<int>>, steps);
        QFETCH(QStringList, hot);
        test_main_window w;
        connect(w.statistics_store(), &statistic_data::statistic_update_done, this, [this] { ++updates; });
        for (int s = 0; s < steps.size(); ++s) {
            w.statistics_store()->resetStatisticStorage();
            QList<int> numbers;
            for (int n = 1; n <= 3; ++n)
                numbers << QVector<int>(steps.at(s).at(n - 1), n).toList();
            for (int n = 4; n <= 36 && numbers.size() <= 30; ++n)
                numbers << n;
            feed(w, numbers);
            QCOMPARE(shown(chart(w, "hot_number_widget")), hot.at(s));
            // Numbers never thrown are the coldest.
            QVERIFY2(shown(chart(w, "cold_number_widget")).startsWith(QLatin1String("0 10 |")),
                     qPrintable(shown(chart(w, "cold_number_widget"))));
        }
    }

    // Coups thrown one by one through the coup cycle; the labels and charts
    // follow the store's count, and Stop or Reset empty them again.
    void display_follows_the_coup_count_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("hot");
        QTest::addColumn<QString>("hot_number");   // the hottest number's text
        QTest::newRow("French table, Stop") << 0 << "actionStop" << "0 16 | 17=6 5=4 20=3" << "17";
        QTest::newRow("American table, Reset") << 1 << "actionReset" << "0 16 | 00=6 5=4 20=3" << "00";
    }
    void display_follows_the_coup_count()
    {
        QFETCH(int, table_form);
        QFETCH(QString, ending);
        QFETCH(QString, hot);
        QFETCH(QString, hot_number);
        corvane_test::reset_game_singletons(
            {QStringLiteral("s_table_form=%1").arg(table_form), QStringLiteral("s_activation_coldhot_display=30")});
        scripted_dialogs dialogs;
        test_main_window w;
        const chart_statistic_widget *hot_chart = chart(w, "hot_number_widget");
        const chart_statistic_widget *cold_chart = chart(w, "cold_number_widget");
        QVERIFY(!labels_shown(w));
        QCOMPARE(shown(hot_chart), empty_chart);
        QCOMPARE(shown(cold_chart), empty_chart);

        const int hottest = hot_number == QLatin1String("00") ? 37 : 17;
        QList<int> coups = QVector<int>(6, hottest).toList() + QList<int>{5, 5, 5, 5, 20, 20, 20};
        for (int n = 1; coups.size() < 31; ++n) {
            if (n != 5 && n != 17 && n != 20)
                coups << n;
        }
        QSet<QString> thrown;
        connect(w.statistics_store(), &statistic_data::statistic_update_done, this, [this] { ++updates; });
        start_game(w, true);
        for (int c = 0; c < coups.size(); ++c) {
            QVERIFY(throw_coup(w, {coups.at(c)}));
            thrown << (coups.at(c) == 37 ? QStringLiteral("00") : QString::number(coups.at(c)));
            QTRY_COMPARE(updates, c + 1);
            const bool enough = c + 1 > 30;
            QVERIFY2(labels_shown(w) != enough, qPrintable(QString::number(c + 1)));
            if (!enough)
                QCOMPARE(shown(hot_chart), empty_chart);
        }
        QCOMPARE(shown(hot_chart), hot);
        corvane_test::keep_grab(w.grab().toImage(), QStringLiteral("cold_hot_%1").arg(table_form));
        // The coldest numbers were never thrown; "00" exists on the American table only.
        const QStringList cold = shown(cold_chart).split(QLatin1Char(' '));
        QCOMPARE(cold.mid(0, 3), (QStringList{"0", "10", "|"}));
        for (const QString &bar : cold.mid(3)) {
            const QString number = bar.section(QLatin1Char('='), 0, 0);
            QVERIFY2(bar.endsWith(QLatin1String("=0")) && !thrown.contains(number), qPrintable(bar));
            QVERIFY2(table_form == 1 || number != QLatin1String("00"), qPrintable(bar));
        }

        dialogs.answers << QMessageBox::Yes;
        find<QAction>(&w, ending)->trigger();
        QCOMPARE(shown(hot_chart), empty_chart);
        QCOMPARE(shown(cold_chart), empty_chart);
        QVERIFY(labels_shown(w));
    }

    // The charts take the statistic panel's number font at every scale,
    // the titles two points larger, and keep what they show.
    void charts_follow_the_scale_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("unscaled") << 0;
        QTest::newRow("0.3") << 3;
    }
    void charts_follow_the_scale()
    {
        QFETCH(int, scale);
        corvane_test::reset_game_singletons({QStringLiteral("s_scr_res_factor=%1").arg(scale)});
        test_main_window w;
        const QFont font = w.statistic_panel()->fitted_number_font();
        const struct
        {
            const char *name;
            const char *title;
            QColor colour;
        } expected[] = {{"hot_number_widget", "HOT", QColor(255, 0, 0)}, {"cold_number_widget", "COLD", QColor(0, 0, 255)}};
        for (const auto &e : expected) {
            const chart_statistic_widget *plot = chart(w, e.name);
            const QwtText title = plot->title();
            QCOMPARE(title.text(), QLatin1String(e.title));
            QCOMPARE(title.color(), e.colour);
            QCOMPARE(title.font().pointSize(), font.pointSize() + 2);
            QCOMPARE(plot->axisFont(QwtPlot::yLeft), font);
            QCOMPARE(plot->axisFont(QwtPlot::xBottom), font);
            QVERIFY(plot->axisTitle(QwtPlot::yLeft).isEmpty());
            QCOMPARE(plot->axisScaleDraw(QwtPlot::yLeft)->label(5).color(), e.colour);
            const QwtScaleDiv &x = plot->axisScaleDiv(QwtPlot::xBottom);
            QCOMPARE(QPointF(x.lowerBound(), x.upperBound()), QPointF(0, 2));
            QCOMPARE(shown(plot), empty_chart);
        }
        corvane_test::keep_grab(w.grab().toImage(), QStringLiteral("cold_hot_scale_%1").arg(scale));
    }

    // Regression: the cold title and its value labels were blue on a navy
    // panel, and the numbers under both charts dark on the dark panels. The
    // ground is read where the window shows it, beside the title.
    void texts_read_on_their_panels_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::newRow("hot") << "hot_number_widget";
        QTest::newRow("cold") << "cold_number_widget";
    }
    void texts_read_on_their_panels()
    {
        QFETCH(QString, chart);
        test_main_window w;
        const chart_statistic_widget *plot = find<chart_statistic_widget>(&w, chart);
        const QColor ground = w.grab().toImage().pixelColor(plot->mapTo(&w, QPoint(3, 3)));
        const QColor texts[] = {plot->title().color(), plot->axisScaleDraw(QwtPlot::yLeft)->label(5).color(),
                                plot->axisWidget(QwtPlot::xBottom)->palette().color(QPalette::Text)};
        for (const QColor &text : texts)
            QVERIFY2(colour_contrast::ratio(text, ground) >= colour_contrast::text_contrast,
                     qPrintable(text.name() + QStringLiteral(" on ") + ground.name()));
        // The numbers under the bars take the axis's colour: no label of
        // their own overrides it.
        QVERIFY(!plot->axisScaleDraw(QwtPlot::xBottom)->label(0).color().isValid());
    }
};

CORVANE_TEST_MAIN(tst_mainwindow_cold_hot)
#include "tst_mainwindow_cold_hot.moc"
