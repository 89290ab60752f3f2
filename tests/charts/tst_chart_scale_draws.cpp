/*
 * Table-driven test of the chart scale draws. Each row builds one draw through a factory, asks it
 * for the label at a tick value, and checks three things: the label's text, the colour it resolves
 * to against a dark gray axis colour, and the font it resolves to against axis_font(). The
 * position-label rows give an invalid colour, so the axis colour must come through. The value
 * draws bring their own colour and, for red and blue, label_font(). A separate check shows that a
 * plain QwtScaleDraw writes the decimal comma, which the value rows must not do.
 */
#include <QColor>
#include <QFont>

#include <functional>
#include <memory>

#include "charts/chart_scale_draws.h"
#include "common/test_main.h"

using make_draw = std::function<QwtScaleDraw *()>;
// Registers the factory type so QTest can carry it in a data column; each row yields a fresh draw,
// which labels() owns through a unique_ptr.
Q_DECLARE_METATYPE(make_draw)

class tst_chart_scale_draws : public QObject
{
    Q_OBJECT

private slots:
    void labels_data()
    {
        QTest::addColumn<make_draw>("make");
        QTest::addColumn<double>("tick");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");   // invalid: the axis colour
        QTest::addColumn<QFont>("font");      // the font the label is drawn in on an axis of axis_font()

        // A default-constructed QColor is invalid, which labels() reads as "the label has no
        // colour of its own, expect the axis colour".
        const QColor axis_colour;
        const QFont axis = axis_font();
        const QStringList three{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("30")};
        // The same three texts with the dash flag off and on. Positions 0 to 2 give the listed
        // text, and outside the list the flag chooses between the position's own number and "--".
        const make_draw listed = [three] { return new ChartStatisticXLDefault(three, false); };
        const make_draw dashed = [three] { return new ChartStatisticXLDefault(three, true); };
        const make_draw unlisted = [] { return new ChartStatisticXLDefault({}, true); };
        const make_draw from_one = [] { return new ChartStatisticXLDefaultP1; };
        const make_draw plein = [] { return new ChartStatisticXLPleinA; };
        const make_draw simple = [] { return new ChartStatisticXLSimpleChance; };
        const make_draw column_dozen = [] { return new ChartStatisticXLKlDZ; };
        const make_draw series = [] { return new ChartStatisticXLAnnoncen; };
        const make_draw black = [] { return new ChartStatisticNoYColor; };
        const make_draw red = [] { return new ChartStatisticRedYColor(label_font()); };
        const make_draw blue = [] { return new ChartStatisticBlueYColor(label_font()); };

        const auto row = [&](const char *name, const make_draw &make, double tick, const char *text) {
            QTest::newRow(name) << make << tick << QString::fromUtf8(text) << axis_colour << axis;
        };
        row("list 0", listed, 0, "7");
        row("list 1", listed, 1, "12");
        row("list 2", listed, 2, "30");
        row("beyond the list", listed, 3, "3");
        // The rows expect truncation toward zero, not rounding: 2.9 lands on position 2, and -0.5
        // truncates to 0 instead of falling before the list.
        row("2.9 is position 2", listed, 2.9, "30");
        row("-0.5 is position 0", listed, -0.5, "7");
        row("dash beyond the list", dashed, 3, "--");
        row("dash before the list", dashed, -1, "--");
        row("empty list with dash flag", unlisted, 3, "3");
        // With an empty list the dash flag makes no difference, and the tick's own number is
        // written, including a negative one.
        row("empty list, negative", unlisted, -1, "-1");
        row("from one, 0", from_one, 0, "1");
        row("from one, 2.9", from_one, 2.9, "3");
        // One is added before truncating: -0.5 + 1 = 0.5 gives "0", and 2.9 + 1 = 3.9 gives "3".
        row("from one, -0.5", from_one, -0.5, "0");
        // Position 0 is "0" and position 1 is "00"; from position 2 on, the label is one less than
        // the position, so 37 gives "36". 1.5 truncates to 1 and gives "00".
        row("plein 0", plein, 0, "0");
        row("plein 1", plein, 1, "00");
        row("plein 2", plein, 2, "1");
        row("plein 37", plein, 37, "36");
        row("plein 1.5", plein, 1.5, "00");
        row("simple chance 0", simple, 0, "1-18");
        row("simple chance 3", simple, 3, "BLACK");
        row("simple chance 5", simple, 5, "19-36");
        // Past the last named position the row expects the plain number, here 6; column dozen 6
        // and series 5 follow the same rule.
        row("simple chance 6", simple, 6, "6");
        row("column dozen 0", column_dozen, 0, "K I");
        row("column dozen 3", column_dozen, 3, "D I");
        row("column dozen 5", column_dozen, 5, "D III");
        row("column dozen 6", column_dozen, 6, "6");
        row("series 0", series, 0, "GS");
        row("series 4", series, 4, "ZS");
        row("series 5", series, 5, "5");

        // Values: the locale (German in the tests) writes neither comma nor
        // thousands separator, and whole numbers keep all their digits.
        const auto value_row = [&](const char *name, const make_draw &make, double tick, const char *text,
                                   const QColor &colour, const QFont &font) {
            QTest::newRow(name) << make << tick << QString::fromUtf8(text) << colour << font;
        };
        const QColor black_colour(0, 0, 0, 255);
        value_row("black 10", black, 10, "10", black_colour, axis);
        value_row("black 2.5", black, 2.5, "2.5", black_colour, axis);
        value_row("black 1234567", black, 1234567, "1234567", black_colour, axis);
        value_row("black 1000000", black, 1e6, "1000000", black_colour, axis);
        value_row("black -20", black, -20, "-20", black_colour, axis);
        value_row("black 0.1", black, 0.1, "0.1", black_colour, axis);
        // Whole values up to 1234567 are written in full, but 1234567.5 falls back to six
        // significant digits in exponent form.
        value_row("black 1234567.5", black, 1234567.5, "1.23457e+06", black_colour, axis);
        value_row("red 25", red, 25, "25", QColor(255, 0, 0, 255), label_font());
        value_row("red 2.5", red, 2.5, "2.5", QColor(255, 0, 0, 255), label_font());
        value_row("blue 25", blue, 25, "25", QColor(0, 0, 255, 255), label_font());
        value_row("blue 3000000", blue, 3e6, "3000000", QColor(0, 0, 255, 255), label_font());
    }

    void labels()
    {
        QFETCH(make_draw, make);
        QFETCH(double, tick);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(QFont, font);

        const std::unique_ptr<QwtScaleDraw> draw(make());
        const QwtText label = draw->label(tick);
        QCOMPARE(label.text(), text);
        const QColor axis_colour(Qt::darkGray);
        // usedColor returns the label's own colour if it has one, otherwise the given default.
        // With darkGray as that default, an invalid expected colour means the label must carry no
        // colour.
        QCOMPARE(label.usedColor(axis_colour), colour.isValid() ? colour : axis_colour);
        // usedFont likewise falls back to axis_font(), so rows expecting axis_font() require a
        // label without a font of its own.
        QCOMPARE(label.usedFont(axis_font()), font);
    }

    // The default label writes through the locale: the reason for the classes' own number texts.
    void german_locale_is_in_force()
    {
        QCOMPARE(QwtScaleDraw().label(2.5).text(), QStringLiteral("2,5"));
    }

private:
    static QFont axis_font()
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(20);
        return font;
    }
    static QFont label_font()
    {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(7);
        return font;
    }
};

CORVANE_TEST_MAIN(tst_chart_scale_draws)
#include "tst_chart_scale_draws.moc"
