/*
 * Checks chart_statistic_widget, a QwtPlot, through its setters and through the pixels it paints.
 * init gives each test a fresh 800x400 widget that is shown and exposed, and cleanup destroys it.
 * The tests read back scale divisions, scale draws and their labels, or grab the canvas and sample
 * colours at plot coordinates mapped through the canvas maps. Several tests drive a second widget
 * with full calls and require its grab to equal, pixel for pixel, one changed by the narrower
 * setters. The same file also checks kept_margins_text_engine against QwtPlainTextEngine and
 * kept_frame_canvas against a plain QwtPlot canvas.
 */
#include <QColor>
#include <QFont>
#include <QImage>

#include <functional>
#include <memory>

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>
#include <qwt_text_engine.h>

#include "charts/chart_scale_draws.h"
#include "charts/chart_statistic_widget.h"
#include "charts/kept_frame_canvas.h"
#include "charts/kept_margins_text_engine.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"

namespace {

// Builds count equal heights to use as bar values; a count of 0 gives an empty list.
QList<int> equal_bars(int count, int height)
{
    QList<int> values;
    for (int i = 0; i < count; ++i)
        values << height;
    return values;
}

// Pixels that are not white in a row or a column of an image.
int coloured_in_row(const QImage &image, int y)
{
    // Counts every non-white pixel, so the canvas frame adds to the count and callers' thresholds
    // must allow for it.
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += image.pixelColor(x, y) != QColor(Qt::white);
    return count;
}

// Same count as coloured_in_row, taken down column x over the full image height.
int coloured_in_column(const QImage &image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += image.pixelColor(x, y) != QColor(Qt::white);
    return count;
}

// Pixels of text drawn in pure red, blue or black, whose smoothed edges
// are only near that colour.
enum class ink { red, blue, black };

// Thresholds are wide so that antialiased text edges still count: black needs all three channels
// under 60, while red and blue need their own channel over 150 and the other two under 90. The
// final return is reached only for a value outside the three enumerators.
bool is_ink(const QColor &c, ink kind)
{
    switch (kind) {
    case ink::red:
        return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    case ink::blue:
        return c.blue() > 150 && c.red() < 90 && c.green() < 90;
    case ink::black:
        return c.red() < 60 && c.green() < 60 && c.blue() < 60;
    }
    return false;
}

// Counts the matching pixels over the whole image, frame included.
int pixels_of(const QImage &image, ink kind)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += is_ink(image.pixelColor(x, y), kind);
    return count;
}

using canvas_change = std::function<void(QwtPlotCanvas *)>;

} // namespace

// Registers the std::function alias so that it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(canvas_change)

class tst_chart_statistic_widget : public QObject
{
    Q_OBJECT

private:
    // Recreated by init before each test and destroyed by cleanup, so no test sees another's
    // settings.
    std::unique_ptr<chart_statistic_widget> plot;

    // The canvas as painted, kept under `name` when grabs are kept.
    QImage canvas(const QString &name) const
    {
        // Replots first so the grab shows the latest settings. The canvas image becomes RGB32 so
        // that pixelColor returns opaque colours that compare equal to QColor(Qt::white), but the
        // kept grab is of the whole plot, not only the canvas.
        plot->replot();
        const QImage image = plot->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        corvane_test::keep_grab(plot->grab().toImage(), name);
        return image;
    }

    // Maps plot coordinates to canvas pixels through the current scale maps, which depend on the
    // canvas size and scale division. Callers use it after canvas() has replotted, so the maps
    // match the grabbed image.
    QPoint on_canvas(double x, double y) const
    {
        return QPoint(qRound(plot->canvasMap(QwtPlot::xBottom).transform(x)),
                      qRound(plot->canvasMap(QwtPlot::yLeft).transform(y)));
    }

    // Reads the label from whichever scale draw is installed now, so it reflects the last
    // set_samples call that replaced it.
    QString bottom_label(double tick) const
    {
        return plot->axisScaleDraw(QwtPlot::xBottom)->label(tick).text();
    }

private slots:
    void init()
    {
        // Resizing and showing, then waiting for exposure, makes the grabs below paint at the real
        // size.
        plot = std::make_unique<chart_statistic_widget>();
        plot->resize(800, 400);
        plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    }

    void cleanup() { plot.reset(); }

    // Default state: x runs 0 to 63 with step 1, y runs 0 to 10, and both axes draw labels without
    // backbone or ticks.
    void starts_empty_on_a_white_canvas()
    {
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 63));
        QCOMPARE(plot->axisStepSize(QwtPlot::xBottom), 1.0);
        QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, 10));
        for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)}) {
            const QwtScaleDraw *draw = plot->axisScaleDraw(axis);
            QVERIFY(!draw->hasComponent(QwtAbstractScaleDraw::Backbone));
            QVERIFY(!draw->hasComponent(QwtAbstractScaleDraw::Ticks));
            QVERIFY(draw->hasComponent(QwtAbstractScaleDraw::Labels));
        }
        const QImage image = canvas(QStringLiteral("plot_empty"));
        // The 4-pixel inset keeps the canvas frame out of the three sampled points.
        const QRect inside = image.rect().adjusted(4, 4, -4, -4);
        for (const QPoint &p : {inside.topLeft(), inside.center(), inside.bottomRight()})
            QCOMPARE(image.pixelColor(p), QColor(Qt::white));
    }

    // Rows 15 and 19 reduce modulo 15 to 0 and 4, so bar 15 must repeat bar 0's dark gray.
    void bars_cycle_through_fifteen_colours_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << QColor(Qt::darkGray);
        QTest::newRow("3") << 3 << QColor(Qt::red);
        QTest::newRow("14") << 14 << QColor(Qt::darkYellow);
        QTest::newRow("15") << 15 << QColor(Qt::darkGray);
        QTest::newRow("19") << 19 << QColor(Qt::green);
    }

    void bars_cycle_through_fifteen_colours()
    {
        QFETCH(int, bar);
        QFETCH(QColor, colour);
        plot->set_x_axis_scale(0, 19);
        plot->set_y_axis_scale(0, 10, 1);
        // Kind 1 with twenty bars of height 8 on a 0 to 10 axis: height 4 lies inside every bar
        // and 9.5 lies above all of them.
        plot->set_samples(1, equal_bars(20, 8));
        const QImage image = canvas(QStringLiteral("plot_twenty_bars"));
        QCOMPARE(image.pixelColor(on_canvas(bar, 4)), colour);
        QCOMPARE(image.pixelColor(on_canvas(bar, 9.5)), QColor(Qt::white));
        // Kind 1 labels count from one, so tick 3 reads "4".
        QCOMPARE(bottom_label(bar), QString::number(bar + 1));
    }

    void empty_samples_still_replace_the_labels()
    {
        // Kind 4 installs its own label text, which tick 3 shows.
        plot->set_samples(4, equal_bars(6, 5));
        QCOMPARE(bottom_label(3), QStringLiteral("D I"));
        // Even with no values, kind 1 switches the labels back to one-based numbers, and none of
        // the six former bars stays painted.
        plot->set_samples(1, {});
        QCOMPARE(bottom_label(3), QStringLiteral("4"));
        const QImage image = canvas(QStringLiteral("plot_no_bars"));
        for (int x = 0; x < 6; ++x)
            QCOMPARE(image.pixelColor(on_canvas(x, 2)), QColor(Qt::white));
    }

    void a_kind_outside_the_table_keeps_the_labels()
    {
        plot->set_x_axis_scale(0, 5);
        plot->set_samples(4, equal_bars(6, 2));
        // Kind 7 leaves the kind-4 labels and hidden ticks in place but still replaces the
        // heights: height 4 is above the old 2-high bar and inside the new 6-high one.
        plot->set_samples(7, equal_bars(6, 6));
        QCOMPARE(bottom_label(3), QStringLiteral("D I"));
        QVERIFY(!plot->axisScaleDraw(QwtPlot::xBottom)->hasComponent(QwtAbstractScaleDraw::Ticks));
        const QImage image = canvas(QStringLiteral("plot_kind_7"));
        QCOMPARE(image.pixelColor(on_canvas(3, 4)), QColor(Qt::red));   // the new, higher bar
    }

    // New heights alone draw the picture a full update with the same labels
    // and value axis draws.
    void new_heights_draw_as_a_full_update()
    {
        // Both charts get the same scales and labels. plot starts with other heights, while full
        // receives the final heights in a single set_samples call.
        const QStringList labels{QStringLiteral("17"), QStringLiteral("5"), QStringLiteral("00")};
        chart_statistic_widget full;
        full.resize(plot->size());
        full.show();
        QVERIFY(QTest::qWaitForWindowExposed(&full));
        for (chart_statistic_widget *chart : {plot.get(), &full}) {
            chart->set_x_axis_scale(0, 2);
            chart->set_y_axis_scale(0, 40, 0);
            chart->set_label_list(labels);
        }
        plot->set_samples(0, {30, 20, 10});
        // The grab paints the first heights, so set_values has to change a chart that is already
        // painted rather than one painted for the first time.
        plot->grab();
        plot->set_values({12, 35, 10});
        full.set_samples(0, {12, 35, 10});
        const QImage updated = plot->grab().toImage();
        corvane_test::keep_grab(updated, QStringLiteral("plot_new_heights"));
        QCOMPARE(updated, full.grab().toImage());
        // set_values leaves the labels as they were.
        QCOMPARE(bottom_label(1), QStringLiteral("5"));
    }

    // New labels under the same value axis draw the picture of a full
    // update; the plot keeps its label draw while the labels at the two ends
    // keep their size.
    void new_labels_draw_as_a_full_update_data()
    {
        // draw_kept says whether the bottom scale draw object survives. It survives when only the
        // middle label changes, whatever its width; it is replaced when an end label changes
        // width, or when a label becomes a word or gains a second line.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("draw_kept");
        const auto list = [](const char *a, const char *b, const char *c) {
            return QStringList{QLatin1String(a), QLatin1String(b), QLatin1String(c)};
        };
        QTest::newRow("same sizes") << list("17", "5", "00") << list("23", "8", "11") << true;
        QTest::newRow("wider middle") << list("17", "5", "00") << list("17", "25", "00") << true;
        QTest::newRow("narrower middle") << list("17", "25", "00") << list("36", "4", "12") << true;
        QTest::newRow("wider first") << list("7", "5", "00") << list("17", "5", "00") << false;
        QTest::newRow("narrower last") << list("17", "5", "00") << list("17", "5", "0") << false;
        QTest::newRow("a word") << list("17", "5", "00") << list("17", "5", "HOT") << false;
        QTest::newRow("taller") << list("17", "5", "00") << list("17", "5\n1", "00") << false;
    }

    void new_labels_draw_as_a_full_update()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, draw_kept);
        chart_statistic_widget full;
        full.resize(plot->size());
        full.show();
        QVERIFY(QTest::qWaitForWindowExposed(&full));
        for (chart_statistic_widget *chart : {plot.get(), &full}) {
            // One fixed 14-point font on both charts makes the label sizes in each row comparable.
            chart->set_axis_font(QFont(QStringLiteral("DejaVu Sans"), 14));
            chart->set_x_axis_scale(0, 2);
            chart->set_y_axis_scale(0, 40, 0);
        }
        plot->set_label_list(before);
        plot->set_samples(0, {30, 20, 10});
        plot->grab();
        // Kept only to compare its address after set_labels_and_values.
        const QwtScaleDraw *draw = plot->axisScaleDraw(QwtPlot::xBottom);
        plot->set_labels_and_values(after, {12, 35, 10});
        full.set_label_list(after);
        full.set_samples(0, {12, 35, 10});
        const QImage updated = plot->grab().toImage();
        corvane_test::keep_grab(updated, QStringLiteral("plot_new_labels_%1").arg(QLatin1String(QTest::currentDataTag())));
        QCOMPARE(updated, full.grab().toImage());
        QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom) == draw, draw_kept);
        QCOMPARE(bottom_label(1), after.at(1));
    }

    void label_list_takes_effect_with_kind_0()
    {
        // A list set without set_samples leaves the numeric labels alone.
        plot->set_label_list({QStringLiteral("17"), QStringLiteral("5"), QStringLiteral("00")});
        QCOMPARE(bottom_label(2), QStringLiteral("2"));   // not before set_samples
        plot->set_samples(0, equal_bars(4, 3));
        QCOMPARE(bottom_label(0), QStringLiteral("17"));
        QCOMPARE(bottom_label(2), QStringLiteral("00"));
        // Beyond the list, kind 0 falls back to the tick value itself, with no offset of one as in
        // kind 1.
        QCOMPARE(bottom_label(3), QStringLiteral("3"));
        // The installed draw holds its own copy of the list.
        plot->set_label_list({QStringLiteral("x")});
        // A later list without set_samples leaves the installed labels untouched.
        QCOMPARE(bottom_label(2), QStringLiteral("00"));
    }

    void the_grid_draws_horizontal_lines_only()
    {
        plot->set_y_axis_scale(0, 10, 2);
        // With the grid off, at most 4 coloured pixels in a row can come only from the frame.
        QImage image = canvas(QStringLiteral("plot_grid_off"));
        for (int y = 4; y < image.height() - 4; ++y)
            QVERIFY(coloured_in_row(image, y) <= 4);   // the canvas frame only

        plot->set_y_grid_visible(true);
        image = canvas(QStringLiteral("plot_grid_on"));
        for (const int value : {2, 4, 6, 8})
            QVERIFY(coloured_in_row(image, on_canvas(0, value).y()) > image.width() / 4);
        for (int x = 4; x < image.width() - 4; ++x)
            QVERIFY2(coloured_in_column(image, x) < image.height() / 4, qPrintable(QString::number(x)));

        plot->set_y_grid_visible(false);
        image = canvas(QStringLiteral("plot_grid_off_again"));
        QVERIFY(coloured_in_row(image, on_canvas(0, 4).y()) <= 4);
    }

    void value_labels_take_the_colour_kind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("drawn");
        // drawn holds an ink value as int so it can be a QTest column. Rows 0 and 5 show that
        // kinds other than 1 and 2 fall back to black.
        QTest::newRow("red") << 1 << QColor(Qt::red) << int(ink::red);
        QTest::newRow("blue") << 2 << QColor(Qt::blue) << int(ink::blue);
        QTest::newRow("black (0)") << 0 << QColor(Qt::black) << int(ink::black);
        QTest::newRow("black (5)") << 5 << QColor(Qt::black) << int(ink::black);
    }

    void value_labels_take_the_colour_kind()
    {
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        QFETCH(int, drawn);
        // Kind 1 is installed first so that the second call is checked as a replacement of an
        // existing draw.
        plot->set_y_scale_draw(1);   // whatever came before is replaced
        plot->set_y_scale_draw(kind);
        const QwtScaleDraw *draw = plot->axisScaleDraw(QwtPlot::yLeft);
        QVERIFY(!draw->hasComponent(QwtAbstractScaleDraw::Backbone));
        QVERIFY(!draw->hasComponent(QwtAbstractScaleDraw::Ticks));
        // usedColor returns the gray fallback only when the label has no colour of its own, so a
        // match proves the colour was set.
        QCOMPARE(draw->label(10).usedColor(Qt::gray), colour);

        plot->replot();
        const QImage axis = plot->axisWidget(QwtPlot::yLeft)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        corvane_test::keep_grab(axis, QStringLiteral("plot_value_axis_%1").arg(kind));
        // More than 20 pixels of the expected ink, and none of the other two, on the value axis
        // widget alone.
        QVERIFY(pixels_of(axis, ink(drawn)) > 20);
        for (const ink other : {ink::red, ink::blue, ink::black})
            if (other != ink(drawn))
                QCOMPARE(pixels_of(axis, other), 0);
    }

    void axis_title_is_bold_and_the_callers_font_is_not()
    {
        QFont font(QStringLiteral("Liberation Sans"), 11);
        plot->set_axis_title(QStringLiteral("Coups"), font, Qt::black);
        // The caller's font stays normal, so set_axis_title must bold a copy of it.
        QCOMPARE(font.weight(), int(QFont::Normal));
        const QwtText title = plot->axisTitle(QwtPlot::yLeft);
        QCOMPARE(title.text(), QStringLiteral("Coups"));
        QCOMPARE(title.font().weight(), 75);
        QCOMPARE(title.font().pointSize(), 11);
        // The red fallback shows that black is set explicitly on the title.
        QCOMPARE(title.usedColor(Qt::red), QColor(Qt::black));
        plot->clear_y_axis_title();
        QVERIFY(plot->axisTitle(QwtPlot::yLeft).isEmpty());
    }

    void chart_title_and_axis_fonts()
    {
        const QFont title_font(QStringLiteral("Liberation Serif"), 14);
        plot->set_chart_title(QStringLiteral("HOT"), title_font, QColor(255, 0, 0));
        QCOMPARE(plot->title().text(), QStringLiteral("HOT"));
        const QFont shown = plot->title().usedFont(QFont());
        QCOMPARE(shown.family(), title_font.family());
        QCOMPARE(shown.pointSize(), 14);
        // The colour is set on the title itself, since the black fallback is not returned.
        QCOMPARE(plot->title().usedColor(Qt::black), QColor(255, 0, 0));

        const QFont axis_font(QStringLiteral("Liberation Mono"), 7);
        plot->set_axis_font(axis_font);
        // One axis font applies to both the bottom and left axes.
        for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)}) {
            QCOMPARE(plot->axisFont(axis).family(), axis_font.family());
            QCOMPARE(plot->axisFont(axis).pointSize(), 7);
        }
    }

    // The engine kept by font answers as the toolkit's engine asked the same
    // before (which keeps its findings by the font's key, whatever the
    // resolution), also for a font met after another it could be taken for.
    void kept_margins_measure_as_the_toolkit_data()
    {
        QTest::addColumn<QFont>("before");
        QTest::addColumn<QFont>("font");
        // Each font differs from base in one attribute. finer copies larger for an image with
        // three times its vertical resolution, so the last two rows switch between two fonts that
        // differ only in that resolution.
        const QFont base = QApplication::font();
        QFont larger(base);
        larger.setPointSize(base.pointSize() + 9);
        QFont bold(base);
        bold.setBold(true);
        QFont italic(base);
        italic.setItalic(true);
        QFont pixels(base);
        pixels.setPixelSize(31);
        QFont struck(base);
        struck.setStrikeOut(true);
        QFont other_family(base);
        other_family.setFamily(QStringLiteral("DejaVu Serif"));
        QImage fine(8, 8, QImage::Format_RGB32);
        fine.setDotsPerMeterY(fine.dotsPerMeterY() * 3);
        const QFont finer(larger, &fine);
        QTest::newRow("the same font") << base << base;
        QTest::newRow("larger") << base << larger;
        QTest::newRow("smaller") << larger << base;
        QTest::newRow("bold") << base << bold;
        QTest::newRow("italic") << base << italic;
        QTest::newRow("pixel size") << base << pixels;
        QTest::newRow("struck out") << base << struck;
        QTest::newRow("family") << base << other_family;
        QTest::newRow("equal at another resolution") << larger << finer;
        QTest::newRow("back from another resolution") << finer << larger;
    }

    void kept_margins_measure_as_the_toolkit()
    {
        QFETCH(QFont, before);
        QFETCH(QFont, font);
        const QwtPlainTextEngine toolkit;
        kept_margins_text_engine kept;
        // Both engines first measure before, so the loop then checks answers with a cached entry
        // already in place.
        double l = 0, r = 0, t = 0, b = 0;
        kept.textMargins(before, QStringLiteral("17"), l, r, t, b);
        toolkit.textMargins(before, QStringLiteral("17"), l, r, t, b);
        // Measuring font, then before, then font again checks that an answer kept for font still
        // holds after before was measured in between.
        for (const QFont &f : {font, before, font}) {
            // Starting at -1 makes a call that writes nothing fail the comparisons.
            double kl = -1, kr = -1, kt = -1, kb = -1;
            kept.textMargins(f, QStringLiteral("17"), kl, kr, kt, kb);
            toolkit.textMargins(f, QStringLiteral("17"), l, r, t, b);
            QCOMPARE(kl, l);
            QCOMPARE(kr, r);
            QCOMPARE(kt, t);
            QCOMPARE(kb, b);
        }
        // One kept entry when the two fonts compare equal, two otherwise.
        QCOMPARE(kept.kept_fonts(), before == font ? 1 : 2);
        // Sizes too, each measured once for a font (a copy of it), not for
        // another font alike.
        const int flags = Qt::AlignCenter;
        // Each call is also checked against the toolkit. The plain QFont(font) copy must not add
        // entries, so the count is 2 when before is a copy of font and 4 otherwise.
        for (const QFont &f : {before, font, before, QFont(font)}) {
            QCOMPARE(kept.textSize(f, flags, QStringLiteral("17")), toolkit.textSize(f, flags, QStringLiteral("17")));
            QCOMPARE(kept.heightForWidth(f, flags | Qt::TextWordWrap, QStringLiteral("17 36 00"), 20.0),
                     toolkit.heightForWidth(f, flags | Qt::TextWordWrap, QStringLiteral("17 36 00"), 20.0));
        }
        QCOMPARE(kept.kept_sizes(), before.isCopyOf(font) ? 2 : 4);
        // The application's plain texts measure through it.
        QVERIFY(installed_kept_margins_text_engine());
        QCOMPARE(QwtText::textEngine(QStringLiteral("17"), QwtText::PlainText),
                 static_cast<const QwtTextEngine *>(installed_kept_margins_text_engine()));
    }

    // The hot and cold charts' canvas copies its kept frame: the canvas looks
    // as the toolkit's after each change of what the frame follows, and
    // where a frame is not solid (or drawn through a style sheet) it is drawn
    // as the toolkit draws it.
    void kept_frame_draws_as_the_toolkit_data()
    {
        QTest::addColumn<canvas_change>("change");
        // drawn_anew says whether the frame is drawn once more after the change; kept says whether
        // copying the kept frame goes on.
        QTest::addColumn<bool>("drawn_anew");
        QTest::addColumn<bool>("kept");
        QTest::newRow("as made") << canvas_change([](QwtPlotCanvas *) {}) << false << true;
        QTest::newRow("size") << canvas_change([](QwtPlotCanvas *c) { c->plot()->resize(420, 260); }) << true << true;
        QTest::newRow("palette") << canvas_change([](QwtPlotCanvas *c) {
            QPalette palette = c->palette();
            palette.setColor(QPalette::Dark, QColor(200, 20, 20));
            palette.setColor(QPalette::Light, QColor(20, 20, 200));
            c->setPalette(palette);
        }) << true << true;
        QTest::newRow("raised") << canvas_change([](QwtPlotCanvas *c) { c->setFrameStyle(QFrame::Panel | QFrame::Raised); })
                                << true << true;
        QTest::newRow("line width") << canvas_change([](QwtPlotCanvas *c) { c->setLineWidth(4); }) << true << true;
        QTest::newRow("box with a mid line") << canvas_change([](QwtPlotCanvas *c) {
            c->setFrameStyle(QFrame::Box | QFrame::Sunken);
            c->setMidLineWidth(2);
        }) << true << true;
        QTest::newRow("disabled") << canvas_change([](QwtPlotCanvas *c) { c->setEnabled(false); }) << true << true;
        QTest::newRow("another style") << canvas_change([](QwtPlotCanvas *c) {
            QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
            style->setParent(c->plot());   // gone after the canvas
            c->setStyle(style);
        }) << true << true;
        QTest::newRow("styled panel") << canvas_change([](QwtPlotCanvas *c) { c->setFrameStyle(QFrame::StyledPanel); })
                                      << true << true;
        QTest::newRow("translucent shades") << canvas_change([](QwtPlotCanvas *c) {
            QPalette palette = c->palette();
            palette.setColor(QPalette::Dark, QColor(200, 20, 20, 120));
            c->setPalette(palette);
        }) << true << false;
        QTest::newRow("rounded") << canvas_change([](QwtPlotCanvas *c) { c->setBorderRadius(6); }) << false << false;
        QTest::newRow("style sheet") << canvas_change([](QwtPlotCanvas *c) {
            c->setStyleSheet(QStringLiteral("QwtPlotCanvas { border: 3px solid rgb(0, 120, 0); }"));
        }) << false << false;
        QTest::newRow("no frame") << canvas_change([](QwtPlotCanvas *c) { c->setFrameStyle(QFrame::NoFrame); })
                                  << false << false;
    }

    void kept_frame_draws_as_the_toolkit()
    {
        QFETCH(canvas_change, change);
        QFETCH(bool, drawn_anew);
        QFETCH(bool, kept);
        // toolkit keeps Qwt's own canvas, and tested is given kept_frame_canvas; both then get
        // identical settings.
        QwtPlot toolkit;
        QwtPlot tested;
        auto *canvas = new kept_frame_canvas(&tested);
        tested.setCanvas(canvas);
        for (QwtPlot *p : {&toolkit, &tested}) {
            p->setCanvasBackground(QBrush(Qt::white));
            // A disabled frame in shades of its own.
            QPalette palette = p->canvas()->palette();
            palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(20, 160, 20));
            palette.setColor(QPalette::Disabled, QPalette::Light, QColor(160, 20, 160));
            p->canvas()->setPalette(palette);
            p->resize(300, 200);
            p->show();
            QVERIFY(QTest::qWaitForWindowExposed(p));
        }
        const auto painted = [](QwtPlot &p) {
            p.replot();
            return p.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Two paints: the first draws the frame, and the second must only copy it, so the counts
        // below are 1 and above 0.
        QCOMPARE(painted(tested), painted(toolkit));
        QCOMPARE(painted(tested), painted(toolkit));
        const int drawn = canvas->frames_drawn();
        QCOMPARE(drawn, 1);
        const int copied = canvas->frames_copied();
        QVERIFY(copied > 0);   // the frame of the plot as made is solid
        // The same change is applied to both canvases. processEvents delivers the resize, palette
        // and style events before painting.
        change(qobject_cast<QwtPlotCanvas *>(toolkit.canvas()));
        change(canvas);
        QCoreApplication::processEvents();
        // Two paints after the change: at most one new drawing, and the copy count grows only
        // where the frame is still kept.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(painted(tested), painted(toolkit));
        QCOMPARE(canvas->frames_drawn(), drawn_anew ? drawn + 1 : drawn);
        QCOMPARE(canvas->frames_copied() > copied, kept);
    }

    void y_step_0_is_chosen_by_the_plot()
    {
        // A step of 0 leaves the step to the plot: ticks must start at 0, end at 10, number at
        // least 3 and be evenly spaced.
        plot->set_y_axis_scale(0, 10, 0);
        const QList<double> ticks = plot->axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick);
        QVERIFY(ticks.size() >= 3);
        QCOMPARE(ticks.first(), 0.0);
        QCOMPARE(ticks.last(), 10.0);
        const double step = ticks.at(1) - ticks.at(0);
        QVERIFY(step > 0.0);
        for (int i = 1; i < ticks.size(); ++i)
            QCOMPARE(ticks.at(i) - ticks.at(i - 1), step);

        // An explicit step of 25 over 0 to 250 gives 250 / 25 + 1 = 11 major ticks.
        plot->set_y_axis_scale(0, 250, 25);
        QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick).size(), 11);
    }
};

CORVANE_TEST_MAIN(tst_chart_statistic_widget)
#include "tst_chart_statistic_widget.moc"
