/*
 * Tests the click hit-testing of the French and American table forms and checks it against the bet
 * overlay pictures. first_hit walks hit_areas in order and returns the bet or series code of the
 * field under a point, passing a fraction on to contains. table_fields flattens all areas, and
 * plein_centres keeps the centre of each plein field. The overlay tests sample each bet's picture
 * at those centres and compare its alpha with bet_coverage, so the fields, the pictures and the
 * coverage sets must agree.
 */
#include <QImage>

#include "common/bet_coverage.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"

using namespace table_geometry;

namespace {

constexpr int french = french_table;
constexpr int american = american_table;

// Outcome of a click: a bet code, or NO_JETON with a series code for series fields, or neither
// when nothing is hit.
struct hit_result
{
    int jeton = jetons::NO_JETON;
    int series = jetons::NO_EXT_JETON;
};

// First area containing the point, then its first field containing it.
hit_result first_hit(int form, const QPoint &p, double f)
{
    for (const hit_area &area : hit_areas(form)) {
        if (!area.rect.contains(p, f))
            continue;
        for (const hit_field &field : area.fields)
            if (field.rect.contains(p, f))
                return {field.jeton, field.series};
        // The point lies in this area but in none of its fields, so it resolves to nothing and
        // later areas are never tried; "above KL01" relies on this.
        return {};
    }
    // No area contains the point.
    return {};
}

QVector<hit_field> table_fields(int form)
{
    QVector<hit_field> fields;
    for (const hit_area &area : hit_areas(form))
        fields += area.fields;
    return fields;
}

// Maps plein numbers, as offsets from PL00, to the centre of their field; these keys are compared
// with bet_coverage::covered_on results.
QHash<int, QPoint> plein_centres(int form)
{
    QHash<int, QPoint> centres;
    for (const hit_field &field : table_fields(form))
        if (field.jeton <= jetons::PL37)
            centres.insert(field.jeton - jetons::PL00, field.rect.centre());
    return centres;
}

} // namespace

class tst_table_geometry : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("jeton");
        QTest::addColumn<int>("series");
        const int none = jetons::NO_JETON;
        const int no_series = jetons::NO_EXT_JETON;
        // Points are in table pixels and every row except the last two uses fraction 0.0.
        QTest::newRow("PL01") << french << QPoint(807, 350) << 0.0 << int(jetons::PL01) << no_series;
        QTest::newRow("0/1") << french << QPoint(838, 350) << 0.0 << int(jetons::CH01) << no_series;
        QTest::newRow("0/2") << french << QPoint(838, 445) << 0.0 << int(jetons::CH02) << no_series;
        QTest::newRow("zero French") << french << QPoint(870, 450) << 0.0 << int(jetons::PL00) << no_series;
        QTest::newRow("KL01 top edge") << french << QPoint(70, 305) << 0.0 << int(jetons::KL01) << no_series;
        QTest::newRow("above KL01") << french << QPoint(70, 300) << 0.0 << none << no_series;
        // A series field yields NO_JETON as bet and the series code KS instead.
        QTest::newRow("KS field") << french << QPoint(960, 420) << 0.0 << none << int(jetons::KS);
        QTest::newRow("between chances") << french << QPoint(214, 700) << 0.0 << none << no_series;
        QTest::newRow("left of chances") << french << QPoint(100, 700) << 0.0 << none << no_series;
        QTest::newRow("0/00/2") << american << QPoint(838, 445) << 0.0 << int(jetons::TP15) << no_series;
        QTest::newRow("0/00") << american << QPoint(870, 445) << 0.0 << int(jetons::CH61) << no_series;
        QTest::newRow("zero American") << american << QPoint(870, 350) << 0.0 << int(jetons::PL00) << no_series;
        // The same point that gives KS on the French form gives neither a bet nor a series on the
        // American form.
        QTest::newRow("series area American") << american << QPoint(960, 420) << 0.0 << none << no_series;
        QTest::newRow("PL01 top left") << french << QPoint(792, 317) << 0.0 << int(jetons::PL01) << no_series;
        QTest::newRow("PL01 bottom right") << french << QPoint(822, 381) << 0.0 << int(jetons::PL01) << no_series;
        // PL01 spans x 792 to 822 on this row, so x 791 just left of it resolves to the 1/4 split
        // and x 823 just right to the 0/1 split.
        QTest::newRow("1/4 edge") << french << QPoint(791, 350) << 0.0 << int(jetons::CH04) << no_series;
        QTest::newRow("0/1 edge") << french << QPoint(823, 350) << 0.0 << int(jetons::CH01) << no_series;
        // At x 604 the corner and six-line fields reach across the gap between dozens, while at y
        // 350 the split field does not, so that row gives nothing.
        QTest::newRow("corner over dozen gap") << french << QPoint(604, 400) << 0.0 << int(jetons::CA08) << no_series;
        QTest::newRow("six-line over dozen gap") << french << QPoint(604, 590) << 0.0 << int(jetons::TS04)
                                                 << no_series;
        QTest::newRow("split gap is narrower") << french << QPoint(604, 350) << 0.0 << none << no_series;
        QTest::newRow("TS08") << french << QPoint(354, 590) << 0.0 << int(jetons::TS08) << no_series;
        // With fraction 0.3, x 597 resolves to CH02 and the next pixel, x 598, to the zero.
        QTest::newRow("shared pixel, block first") << french << QPoint(597, 300) << 0.3 << int(jetons::CH02)
                                                   << no_series;
        QTest::newRow("zero at 0.3") << french << QPoint(598, 300) << 0.3 << int(jetons::PL00) << no_series;
    }

    void clicks()
    {
        QFETCH(int, form);
        QFETCH(QPoint, point);
        QFETCH(double, fraction);
        QFETCH(int, jeton);
        QFETCH(int, series);
        const hit_result hit = first_hit(form, point, fraction);
        QCOMPARE(hit.jeton, jeton);
        QCOMPARE(hit.series, series);
    }

    // Every bet that exists on a table form has exactly one field, inside its area.
    void every_bet_has_one_field()
    {
        // Bets that exist on only one form: these codes must have no field on the French form, and
        // CH03 and TP02 none on the American form.
        const QSet<int> french_missing{jetons::PL37, jetons::CH61, jetons::CH62,
                                       jetons::CH63, jetons::TP15, jetons::TP16};
        const QSet<int> american_missing{jetons::CH03, jetons::TP02};
        for (int form : {french, american}) {
            QHash<int, int> count;
            for (const hit_area &area : hit_areas(form))
                for (const hit_field &field : area.fields) {
                    // A field may touch its area's border but not cross it; both bounds are
                    // inclusive.
                    QVERIFY(area.rect.x1 <= field.rect.x1 && field.rect.x2 <= area.rect.x2);
                    QVERIFY(area.rect.y1 <= field.rect.y1 && field.rect.y2 <= area.rect.y2);
                    if (field.jeton != jetons::NO_JETON)
                        ++count[field.jeton];
                }
            const QSet<int> &missing = form == french ? french_missing : american_missing;
            // QHash::value returns 0 for absent codes, so every code from PL00 up to LAST_JN needs
            // exactly one field, or none if missing on this form.
            for (int code = jetons::PL00; code < jetons::LAST_JN; ++code)
                QVERIFY2(count.value(code) == (missing.contains(code) ? 0 : 1), qPrintable(QString::number(code)));
        }
    }

    // The overlay of a bet lights up the field under the mouse and exactly the
    // numbers the bet covers. The 1-18/19-36 picture is shared by two fields
    // at different places, and the column pictures start right of their
    // fields, so those five highlight their numbers only.
    void overlays_match_the_fields()
    {
        const QSet<int> numbers_only{jetons::EC01, jetons::EC06, jetons::KL01, jetons::KL02, jetons::KL03};
        number_collection numbers;
        numbers.build_jeton_geometry(number_collection::default_table_offset);
        // Several bets share one picture file, so each file is loaded once and kept by name.
        QHash<QString, QImage> pictures;
        for (int form : {french, american}) {
            numbers.set_table_form(form);
            const QHash<int, QPoint> pleins = plein_centres(form);
            // The French form has 37 pleins and the American form 38.
            QCOMPARE(pleins.size(), form == french ? 37 : 38);
            for (const hit_field &field : table_fields(form)) {
                if (field.jeton == jetons::NO_JETON)
                    continue;
                const QString name = QStringLiteral("%1 on form %2").arg(field.jeton).arg(form);
                const selection_picture place = numbers.get_jeton_geometry(field.jeton);
                if (!pictures.contains(place.picture))
                    pictures.insert(place.picture, QImage(place.picture));
                const QImage overlay = pictures.value(place.picture);
                QVERIFY2(!overlay.isNull(), qPrintable(name + " " + place.picture));
                // The picture is placed at (x, y) on the table, so table points are shifted by
                // this origin into picture pixels.
                const QPoint origin(place.x, place.y);

                const QPoint centre = field.rect.centre() - origin;
                // An alpha of at least 96 counts as highlighted.
                if (overlay.rect().contains(centre))
                    QVERIFY2(qAlpha(overlay.pixel(centre)) >= 96, qPrintable(name));
                else
                    QVERIFY2(numbers_only.contains(field.jeton), qPrintable(name));

                const QSet<int> covered = bet_coverage::covered_on(field.jeton, form);
                for (auto plein = pleins.cbegin(); plein != pleins.cend(); ++plein) {
                    const int n = plein.key();
                    const QPoint p = plein.value() - origin;
                    // A plein outside the picture cannot be lit, so the bet must not cover it.
                    if (!overlay.rect().contains(p)) {
                        QVERIFY2(!covered.contains(n), qPrintable(name + " misses " + QString::number(n)));
                        continue;
                    }
                    const int alpha = qAlpha(overlay.pixel(p));
                    // Covered numbers must be highlighted and every other number fully
                    // transparent.
                    QVERIFY2(covered.contains(n) ? alpha >= 96 : alpha == 0,
                             qPrintable(name + " at number " + QString::number(n)));
                }
            }
        }
    }

    void overlays_are_transparent_outside_the_highlight()
    {
        number_collection numbers;
        numbers.build_jeton_geometry(number_collection::default_table_offset);
        const QImage plein(numbers.get_jeton_geometry(jetons::PL01).picture);
        // Width 63 is shared by all three pictures; the French zero is 289 high, the American zero
        // half 145.
        QCOMPARE(plein.size(), QSize(63, 97));
        const QImage zero(numbers.get_jeton_geometry(jetons::PL00).picture);
        QCOMPARE(zero.size(), QSize(63, 289));
        // PL37 only exists on the American form, so the form is switched before asking for its
        // picture.
        numbers.set_table_form(american);
        const QImage zero_half(numbers.get_jeton_geometry(jetons::PL37).picture);
        QCOMPARE(zero_half.size(), QSize(63, 145));
        // 0/1 on the French table: the field of 1 and the zero, nothing below 1.
        numbers.set_table_form(french);
        const QImage split(numbers.get_jeton_geometry(jetons::CH01).picture);
        // Column x 31 is transparent while x 93 at the same height is lit.
        QCOMPARE(qAlpha(split.pixel(31, 200)), 0);
        QVERIFY(qAlpha(split.pixel(93, 200)) > 0);
    }
};

CORVANE_TEST_MAIN(tst_table_geometry)
#include "tst_table_geometry.moc"
