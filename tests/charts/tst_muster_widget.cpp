/*
 * Tests muster_widget on its own. set_colours gives one Qt::GlobalColor per coup, and set_data
 * takes the orientation, count, raster, line length (passed twice), gap and lane count, from which
 * the widget sets its minimum size. Grabs are checked pixel by pixel against hand-worked square
 * corners and connector lines. Sizes are checked against worked band arithmetic, including the
 * clamp below QWIDGETSIZE_MAX, and partial grabs against a whole grab. A last case checks
 * muster_legend_widget's fill.
 */
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QTest>
#include <QVector>

#include <random>

#include "charts/muster_legend_widget.h"
#include "charts/muster_widget.h"
#include "common/kept_grabs.h"
#include "common/logged_warnings.h"
#include "common/test_main.h"

// Registers the vector types so they can serve as test data columns.
Q_DECLARE_METATYPE(QVector<QPoint>)
Q_DECLARE_METATYPE(QVector<QLine>)

namespace {

// Every squares_and_lines row uses this raster, so its square corners are multiples of it.
constexpr int R = 10;
// A minimum of QWIDGETSIZE_MAX itself means "none" to the toolkit.
constexpr int largest = QWIDGETSIZE_MAX - 1;

QVector<Qt::GlobalColor> codes_of(const QVector<int> &values)
{
    QVector<Qt::GlobalColor> codes;
    for (const int value : values)
        codes << static_cast<Qt::GlobalColor>(value);
    return codes;
}

// For a horizontal or vertical line the normalized box of its endpoints is the line itself, so
// containment means lying on it, ends included.
bool on_line(const QVector<QLine> &lines, int x, int y)
{
    for (const QLine &line : lines) {
        const QRect box = QRect(line.p1(), line.p2()).normalized();
        if (box.contains(x, y))
            return true;
    }
    return false;
}

// Bounds run inclusively to corner + R, an 11 × 11 area that also covers the outline drawn on the
// right and bottom edges.
bool in_square(const QVector<QPoint> &squares, int x, int y)
{
    for (const QPoint &corner : squares)
        if (x >= corner.x() && x <= corner.x() + R && y >= corner.y() && y <= corner.y() + R)
            return true;
    return false;
}

} // namespace

class tst_muster_widget : public QObject
{
    Q_OBJECT

private slots:
    // Square positions by orientation, lane and band, outlines and the
    // connector lines, checked on a grab: each square's centre has its
    // colour, its top and left edges are the outline (black) or the fill,
    // each expected line is black, and nothing else is drawn anywhere.
    void squares_and_lines_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<int>("per_line");
        QTest::addColumn<int>("space");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("connector");
        QTest::addColumn<QVector<int>>("codes");
        QTest::addColumn<QVector<QPoint>>("squares");
        QTest::addColumn<QVector<QLine>>("lines");

        // Pair codes: 18 takes lane 0 and 10 lane 1, as the corners below show; in the dozens rows
        // 13 takes lane 2.
        const QVector<int> pairs{18, 10, 10, 18};
        // Vertical: a square's corner is (lane × R, index × R) within its band; horizontal swaps
        // the axes.
        QTest::newRow("vertical, two lanes") << 1 << 2 << 100 << 10 << true << true << pairs
                                             << QVector<QPoint>{{0, 0}, {10, 10}, {10, 20}, {0, 30}} << QVector<QLine>{};
        QTest::newRow("vertical, two lanes, no grid")
            << 1 << 2 << 100 << 10 << false << true << pairs << QVector<QPoint>{{0, 0}, {10, 10}, {10, 20}, {0, 30}}
            << QVector<QLine>{};
        QTest::newRow("vertical, flat") << 1 << 1 << 100 << 10 << true << true << pairs
                                        << QVector<QPoint>{{0, 0}, {0, 10}, {0, 20}, {0, 30}} << QVector<QLine>{};
        QTest::newRow("horizontal, two lanes") << 0 << 2 << 100 << 10 << true << true << pairs
                                               << QVector<QPoint>{{0, 0}, {10, 10}, {20, 10}, {30, 0}} << QVector<QLine>{};
        QTest::newRow("horizontal, flat") << 0 << 1 << 100 << 10 << true << false << pairs
                                          << QVector<QPoint>{{0, 0}, {10, 0}, {20, 0}, {30, 0}} << QVector<QLine>{};
        QTest::newRow("red and black") << 1 << 2 << 100 << 10 << true << true << QVector<int>{7, 2, 2}
                                       << QVector<QPoint>{{0, 0}, {10, 10}, {10, 20}} << QVector<QLine>{};
        // 18 and 13 follow each other in the two outer lanes. The line runs along y 10, the second
        // square's top, from lane 0's right edge at x 10 to lane 2's left edge at x 20.
        QTest::newRow("dozens 18, 13: connector") << 1 << 3 << 100 << 10 << true << true << QVector<int>{18, 13}
                                                  << QVector<QPoint>{{0, 0}, {20, 10}} << QVector<QLine>{{10, 10, 20, 10}};
        QTest::newRow("dozens 13, 18: connector") << 1 << 3 << 100 << 10 << true << true << QVector<int>{13, 18}
                                                  << QVector<QPoint>{{20, 0}, {0, 10}} << QVector<QLine>{{10, 10, 20, 10}};
        QTest::newRow("dozens, middle lane between: no connector")
            << 1 << 3 << 100 << 10 << true << true << QVector<int>{18, 10, 13}
            << QVector<QPoint>{{0, 0}, {10, 10}, {20, 20}} << QVector<QLine>{};
        QTest::newRow("connector switched off") << 1 << 3 << 100 << 10 << true << false << QVector<int>{18, 13}
                                                << QVector<QPoint>{{0, 0}, {20, 10}} << QVector<QLine>{};
        // The pair straddles two bands: the line lies at the top of the new one.
        QTest::newRow("connector across two bands") << 1 << 3 << 1 << 10 << true << true << QVector<int>{18, 13}
                                                    << QVector<QPoint>{{0, 0}, {60, 0}} << QVector<QLine>{{50, 0, 60, 0}};
        // Flat bands have no outer lanes to join: a line would cross the
        // gap before the band or run into the next one.
        QTest::newRow("flat with connector") << 1 << 1 << 100 << 10 << true << true << QVector<int>{18, 13, 18, 13}
                                             << QVector<QPoint>{{0, 0}, {0, 10}, {0, 20}, {0, 30}} << QVector<QLine>{};
        // Flat bands are R + gap = 20 wide, so one coup a column puts corners at x 0, 20 and 40.
        QTest::newRow("flat with connector, one a column")
            << 1 << 1 << 1 << 10 << false << true << QVector<int>{13, 18, 13}
            << QVector<QPoint>{{0, 0}, {20, 0}, {40, 0}} << QVector<QLine>{};
        QTest::newRow("horizontal, three lanes: no connector") << 0 << 3 << 100 << 10 << true << true
                                                               << QVector<int>{18, 13, 18}
                                                               << QVector<QPoint>{{0, 0}, {10, 20}, {20, 0}}
                                                               << QVector<QLine>{};
        // With two coups a column the third starts band 1, whose left edge is 2 × 10 + 10 = 30.
        QTest::newRow("vertical, wraps after two") << 1 << 2 << 2 << 10 << true << true << QVector<int>{18, 10, 18}
                                                   << QVector<QPoint>{{0, 0}, {10, 10}, {30, 0}} << QVector<QLine>{};
        // Gap 5 gives bands 2 × 10 + 5 = 25 high, so the third coup, in lane 1, sits at y 25 + 10
        // = 35.
        QTest::newRow("horizontal, wraps after two") << 0 << 2 << 2 << 5 << true << true << QVector<int>{10, 18, 10}
                                                     << QVector<QPoint>{{0, 10}, {10, 0}, {0, 35}} << QVector<QLine>{};
    }
    void squares_and_lines()
    {
        QFETCH(int, orientation);
        QFETCH(int, lanes);
        QFETCH(int, per_line);
        QFETCH(int, space);
        QFETCH(bool, grid);
        QFETCH(bool, connector);
        QFETCH(QVector<int>, codes);
        QFETCH(QVector<QPoint>, squares);
        QFETCH(QVector<QLine>, lines);

        muster_widget w;
        w.set_colours(codes_of(codes));
        w.set_grid(grid);
        w.set_connector(connector);
        w.set_data(orientation, codes.size(), R, per_line, per_line, space, lanes, 0.0);
        // Sized to the minimum, so the stray-pixel scan covers exactly the area the widget claims.
        w.resize(w.minimumSize());
        // RGB32 carries no alpha, so every pixel reads as an opaque colour comparable with the
        // palette and Qt::GlobalColor values.
        const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        corvane_test::keep_grab(image, QStringLiteral("muster_widget_%1").arg(QTest::currentDataTag()));
        const QColor background = w.palette().color(QPalette::Window);
        const QColor black(Qt::black);

        for (int i = 0; i < squares.size(); ++i) {
            const QPoint c = squares.at(i);
            const QColor fill(static_cast<Qt::GlobalColor>(codes.at(i)));
            // The centre at offset (5, 5) must carry the square's own colour.
            QCOMPARE(image.pixelColor(c + QPoint(R / 2, R / 2)), fill);
            const QColor edge = grid ? black : fill;
            // Four points on the top and left edges; without the grid they must carry the fill, so
            // no outline is drawn there.
            for (const QPoint &p : {QPoint(0, R / 2), QPoint(R / 2, 0), QPoint(1, 0), QPoint(0, 1)})
                QCOMPARE(image.pixelColor(c + p), edge);
            if (grid) {
                // The right and bottom outlines lie at offset R, one pixel past the fill, and are
                // only checked with the grid on.
                QCOMPARE(image.pixelColor(c + QPoint(R, R / 2)), black);
                QCOMPARE(image.pixelColor(c + QPoint(R / 2, R)), black);
            }
        }
        // Walks from p1 to p2 one pixel per step on each axis, both ends included, so every pixel
        // of the line must be black.
        for (const QLine &line : lines)
            for (int x = line.x1(), y = line.y1();;) {
                QCOMPARE(image.pixelColor(x, y), black);
                if (x == line.x2() && y == line.y2())
                    break;
                x += x < line.x2() ? 1 : x > line.x2() ? -1 : 0;
                y += y < line.y2() ? 1 : y > line.y2() ? -1 : 0;
            }
        // Anything outside the expected squares and lines that differs from the window colour
        // fails the case.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!in_square(squares, x, y) && !on_line(lines, x, y) && image.pixelColor(x, y) != background)
                    QFAIL(qPrintable(QStringLiteral("stray pixel at (%1, %2)").arg(x).arg(y)));
    }

    // The minimum size is what the grid needs, no more: along the line the
    // squares of one line and the last outline, across it every band with
    // its lanes and gap. Extents beyond the largest widget are clamped, with
    // the coups whose bands lie wholly inside counted as shown, and without
    // a toolkit warning.
    void sizes_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("raster");
        QTest::addColumn<qint64>("per_line");
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("shown");

        // Horizontal: 100 squares a row give 100 × 10 + 1 = 1,001. 250 / 100 + 1 = 3 bands of 2 ×
        // 10 + 10 = 30 give 3 × 30 + 1 = 91.
        QTest::newRow("250 at 100 a row: three bands") << 0 << qint64(250) << 10 << qint64(100) << 10 << 2
                                                       << QSize(1001, 91) << qint64(250);
        // 100 / 100 + 1 = 2: a full line still adds an empty band after it.
        QTest::newRow("100 at 100 a column: two bands") << 1 << qint64(100) << 10 << qint64(100) << 10 << 2
                                                        << QSize(61, 1001) << qint64(100);
        // Fewer coups than a line holds: no room for the empty rest of it.
        QTest::newRow("5 at 999,999,999 a row") << 0 << qint64(5) << 10 << qint64(999999999) << 10 << 2
                                                << QSize(51, 31) << qint64(5);
        QTest::newRow("the dialog's defaults, 2,500 coups") << 1 << qint64(2500) << 10 << qint64(100) << 10 << 2
                                                            << QSize(781, 1001) << qint64(2500);
        QTest::newRow("flat, no gap") << 1 << qint64(7) << 2 << qint64(3) << 0 << 1 << QSize(7, 7) << qint64(7);
        // Band 88,300 ends at 88,300 x 190 + 90 + 1 = 16,777,091; the next would end past 16,777,214.
        QTest::newRow("one a row, a million coups") << 0 << qint64(1000000) << 30 << qint64(1) << 100 << 3
                                                    << QSize(31, largest) << qint64(88301);
        // One line longer than any widget: only its first squares are shown.
        QTest::newRow("a line too long") << 0 << qint64(999999999) << 30 << qint64(999999999) << 10 << 2
                                         << QSize(largest, 141) << qint64(559240);
    }
    void sizes()
    {
        QFETCH(int, orientation);
        QFETCH(qint64, count);
        QFETCH(int, raster);
        QFETCH(qint64, per_line);
        QFETCH(int, space);
        QFETCH(int, lanes);
        QFETCH(QSize, size);
        QFETCH(qint64, shown);

        corvane_test::logged_warnings warnings;
        muster_widget w;
        w.set_data(orientation, count, raster, per_line, per_line, space, lanes, 0.0);
        QCOMPARE(w.minimumSize(), size);
        // Only the minimum is raised; the maximum stays unlimited in both directions.
        QCOMPARE(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(w.shown_count(), shown);
        QCOMPARE(warnings.messages(), QStringList());
    }

    // Limits of an earlier, larger display do not stay behind.
    void a_smaller_display_shrinks_the_grid()
    {
        muster_widget w;
        w.set_data(1, 5000, 10, 100, 100, 10, 3, 0.0);
        // 5,000 / 100 + 1 = 51 bands of 3 × 10 + 10 = 40 pixels, plus the outline; height 100 × 10
        // + 1.
        QCOMPARE(w.minimumSize(), QSize(51 * 40 + 1, 1001));
        w.set_data(1, 30, 10, 100, 100, 10, 1, 0.0);
        // The second call must replace both extents: one band of 20 is 21 wide, and 30 squares are
        // 301 high.
        QCOMPARE(w.minimumSize(), QSize(21, 301));
    }

    // Only the squares that meet the region asked for are painted: each
    // region of a large grid must look exactly as in a whole grab.
    void a_region_paints_as_the_whole_grid_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << 0;
        QTest::newRow("vertical") << 1;
    }
    void a_region_paints_as_the_whole_grid()
    {
        QFETCH(int, orientation);
        std::mt19937 random(42);
        const Qt::GlobalColor dozens[] = {Qt::darkYellow, Qt::cyan, Qt::darkRed};
        QVector<Qt::GlobalColor> codes;
        // Fixed seed, so the 4,000 random dozens codes are the same each run.
        for (int i = 0; i < 4000; ++i)
            codes << dozens[random() % 3];
        muster_widget w;
        w.set_colours(codes);
        // Vertical: 4,000 / 60 + 1 = 67 bands of 3 × 7 + 4 = 25 give 1,676 × 421; horizontal swaps
        // the two.
        w.set_data(orientation, codes.size(), 7, 60, 60, 4, 3, 0.0);
        w.resize(w.minimumSize());
        const QImage whole = w.grab().toImage();
        const QSize size = w.size();
        // A corner, an offset that cuts squares at odd pixels, the centre, and the far corner; all
        // lie inside the grid at both orientations.
        const QRect regions[] = {
            {0, 0, 100, 100},
            {33, 47, 211, 97},
            {size.width() / 2 - 3, size.height() / 2 - 5, 123, 77},
            {size.width() - 151, size.height() - 133, 151, 133},
        };
        // grab(region) renders only that rectangle, which must equal the same rectangle copied
        // from the whole grab, pixel for pixel.
        for (const QRect &region : regions)
            QCOMPARE(w.grab(region).toImage(), whole.copy(region));
    }

    void legend_square_takes_its_colour()
    {
        muster_legend_widget legend;
        legend.resize(10, 10);
        // An untouched legend paints cyan.
        QCOMPARE(legend.grab().toImage().pixelColor(5, 5), QColor(Qt::cyan));
        legend.set_colour(Qt::darkRed);
        const QImage image = legend.grab().toImage();
        // Corners and centre all carry the new colour: the square is filled edge to edge with no
        // outline.
        for (const QPoint &p : {QPoint(0, 0), QPoint(9, 9), QPoint(0, 9), QPoint(5, 5)})
            QCOMPARE(image.pixelColor(p), QColor(Qt::darkRed));
    }
};

CORVANE_TEST_MAIN(tst_muster_widget)
#include "tst_muster_widget.moc"
