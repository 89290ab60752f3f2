/*
 * Tests the shared number_collection against the layout of French (37 pockets) and American (38
 * pockets) tables. It checks hit records, number colours, wheel positions and throw widths,
 * neighbour lists, pocket coordinates, chip and selection-picture positions, and bet display
 * names. The collection is a singleton whose table form, scale factor and jeton geometry persist
 * between tests. init therefore restores French form, scale 0 and geometry offset 31 before each
 * one, and data-driven tests set whatever they vary. Hit records are checked against
 * expected_record, which rebuilds each record from bet_coverage alone, so the two derivations must
 * agree.
 */
#include <cmath>

#include <QtMath>

#include "app/singleton.h"
#include "common/bet_coverage.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"

using int_pair = QPair<int, int>;

namespace {

constexpr int french = 0;
constexpr int american = 1;

// The expected record of a number: every code whose covered set holds it,
// sorted into the groups in ascending code order.
number_hit_property expected_record(int number)
{
    number_hit_property hit;
    hit.valid = true;
    QVector<int> ec, tp, ts, ca, ch;
    // Sorts codes by where they fall in the enumeration. The else-if chain only works if the
    // groups follow each other in the order plein, cheval, TP, TS, EC, CA, KL, DZ, each ending at
    // the named bound. For plein, KL and DZ a later covering code overwrites an earlier one.
    for (int code = jetons::PL00; code <= jetons::DZ03; ++code) {
        if (!bet_coverage::covered(code).contains(number))
            continue;
        if (code <= jetons::PL37)
            hit.plein = code;
        else if (code <= jetons::CH63)
            ch << code;
        else if (code <= jetons::TP16)
            tp << code;
        else if (code <= jetons::TS11)
            ts << code;
        else if (code <= jetons::EC06)
            ec << code;
        else if (code <= jetons::CA23)
            ca << code;
        else if (code <= jetons::KL03)
            hit.kl = code;
        else
            hit.dz = code;
    }
    // Copies a group into the record's fixed array in ascending code order. qFatal stops the
    // program if a number is covered by more codes than the slots: 3 EC, 5 TP, 2 TS, 4 CA, 5 CH.
    const auto fill = [](int *group, int size, const QVector<int> &codes) {
        if (codes.size() > size)
            qFatal("group overflow");
        for (int i = 0; i < codes.size(); ++i)
            group[i] = codes.at(i);
    };
    fill(hit.ec, 3, ec);
    fill(hit.tp, 5, tp);
    fill(hit.ts, 2, ts);
    fill(hit.ca, 4, ca);
    fill(hit.ch, 5, ch);
    return hit;
}

// Flattens the record into 22 values in a fixed order, so one QCOMPARE reports any slot that
// differs. The valid flag is left out and is checked separately.
QVector<int> slots_of(const number_hit_property &h)
{
    QVector<int> v{h.plein};
    v << h.ec[0] << h.ec[1] << h.ec[2] << h.dz << h.kl;
    for (int x : h.tp)
        v << x;
    v << h.ts[0] << h.ts[1];
    for (int x : h.ca)
        v << x;
    for (int x : h.ch)
        v << x;
    return v;
}

} // namespace

class tst_number_collection : public QObject
{
    Q_OBJECT

private:
    // Every test works on this one shared instance, so a form, scale or offset set by one test
    // would leak into the next without init.
    number_collection *numbers = Singleton<number_collection>::instance();

private slots:
    void init()
    {
        numbers->set_table_form(french);
        numbers->set_scale_factor(0.0);
        // The offset 31 and scale 0 here are the values most chip_positions rows use.
        numbers->build_jeton_geometry(31);
    }

    void every_hit_record_follows_the_layout()
    {
        // expected_record ignores the form, so numbers 0 to 37 must yield the same record on the
        // French and the American form.
        for (int form : {french, american}) {
            numbers->set_table_form(form);
            for (int n = 0; n <= 37; ++n) {
                const number_hit_property hit = numbers->get_hit_property(n);
                QVERIFY2(hit.valid, qPrintable(QString::number(n)));
                QCOMPARE(slots_of(hit), slots_of(expected_record(n)));
            }
        }
    }

    void records_off_the_table_are_invalid()
    {
        // Numbers off the table, including 99 and 100, give an invalid record with every one of
        // the 22 slots set to NO_JETON.
        for (int n : {-1, 38, 99, 100}) {
            const number_hit_property hit = numbers->get_hit_property(n);
            QVERIFY(!hit.valid);
            for (int slot : slots_of(hit))
                QCOMPARE(slot, int(jetons::NO_JETON));
        }
    }

    void colours_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("colour");
        // Colour codes per the rows: 0 red, 1 black, 2 green. 0, 00 (37), -1 and 38 are green,
        // while 99 is black.
        QTest::newRow("0 green") << 0 << 2;
        QTest::newRow("00 green") << 37 << 2;
        QTest::newRow("1 red") << 1 << 0;
        QTest::newRow("2 black") << 2 << 1;
        QTest::newRow("hand change black") << 99 << 1;
        QTest::newRow("no number green") << -1 << 2;
        QTest::newRow("38 green") << 38 << 2;
    }

    void colours()
    {
        QFETCH(int, number);
        QFETCH(int, colour);
        QCOMPARE(numbers->get_number_color(number), colour);
    }

    void every_colour_follows_the_layout()
    {
        // Each of 1 to 36 must be red exactly where bet_coverage says so, and black otherwise.
        for (int n = 1; n <= 36; ++n)
            QCOMPARE(numbers->get_number_color(n),
                     bet_coverage::is_red(n) ? number_collection::number_red : number_collection::number_black);
    }

    void wheel_positions_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ccw");
        // cw and ccw count steps from 0 in each direction, so they add up to the pocket count
        // unless both are 0. For example, French 2 gives 6 + 31 = 37 and American 2 gives 37 + 1 =
        // 38. Numbers off the wheel, French 00 and 99, give 0 both ways.
        QTest::newRow("French 0") << french << 0 << 0 << 0;
        QTest::newRow("French 32, first clockwise") << french << 32 << 1 << 36;
        QTest::newRow("French 26, first anticlockwise") << french << 26 << 36 << 1;
        QTest::newRow("French 2") << french << 2 << 6 << 31;
        QTest::newRow("French 00 is off the wheel") << french << 37 << 0 << 0;
        QTest::newRow("French hand change") << french << 99 << 0 << 0;
        QTest::newRow("American 2") << american << 2 << 37 << 1;
        QTest::newRow("American 00") << american << 37 << 19 << 19;
        QTest::newRow("American 28") << american << 28 << 1 << 37;
    }

    void wheel_positions()
    {
        QFETCH(int, form);
        QFETCH(int, number);
        QFETCH(int, cw);
        QFETCH(int, ccw);
        numbers->set_table_form(form);
        QCOMPARE(numbers->get_position_cw(number), cw);
        QCOMPARE(numbers->get_position_ccw(number), ccw);
        // find_wheel_row pairs the ccw position with the pocket count. For example, American 28
        // gives (37, 38).
        QCOMPARE(numbers->find_wheel_row(number), qMakePair(ccw, form == french ? 37 : 38));
    }

    void throw_widths_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int_pair>("width");
        // The pair is (ccw distance, cw distance) from the first number to the second, taken mod
        // the pocket count. For example, American 28 to 2 is ccw (1 - 37) mod 38 = 2 and cw 36,
        // giving (2, 36). The same number twice gives (0, 0), and on the French form 37 as the
        // start behaves like 0.
        QTest::newRow("French 5 to 5") << french << 5 << 5 << qMakePair(0, 0);
        QTest::newRow("American 5 to 5") << american << 5 << 5 << qMakePair(0, 0);
        QTest::newRow("French 0 to 32") << french << 0 << 32 << qMakePair(36, 1);
        QTest::newRow("French 32 to 0") << french << 32 << 0 << qMakePair(1, 36);
        QTest::newRow("French 0 to 26") << french << 0 << 26 << qMakePair(1, 36);
        QTest::newRow("French 00 counts as zero") << french << 37 << 32 << qMakePair(36, 1);
        QTest::newRow("American 0 to 00") << american << 0 << 37 << qMakePair(19, 19);
        QTest::newRow("American 28 to 2") << american << 28 << 2 << qMakePair(2, 36);
    }

    void throw_widths()
    {
        QFETCH(int, form);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int_pair, width);
        numbers->set_table_form(form);
        QCOMPARE(numbers->get_throw_width(from, to), width);
    }

    void neighbours_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("american_wheel");
        QTest::addColumn<QStringList>("expected");
        // Seven entries with the number in the middle, and 37 written as "00". 32 (cw position 1)
        // stands left of 0 and 26 (ccw position 1) right of it. The French 32 row crosses row 0,
        // so the list must wrap. Numbers not on the chosen wheel give an empty list.
        QTest::newRow("French 0") << 0 << false << QStringList{"19", "15", "32", "0", "26", "3", "35"};
        QTest::newRow("American 0") << 0 << true << QStringList{"26", "9", "28", "0", "2", "14", "35"};
        QTest::newRow("American 00") << 37 << true << QStringList{"25", "10", "27", "00", "1", "13", "36"};
        QTest::newRow("French 32 wraps") << 32 << false << QStringList{"4", "19", "15", "32", "0", "26", "3"};
        QTest::newRow("French 00") << 37 << false << QStringList();
        QTest::newRow("hand change") << 99 << true << QStringList();
    }

    void neighbours()
    {
        QFETCH(int, number);
        QFETCH(bool, american_wheel);
        QFETCH(QStringList, expected);
        // The named wheel counts, not the table form.
        numbers->set_table_form(american_wheel ? french : american);
        // The leftover entry is absent from every expected list, including the empty ones, so
        // get_neighbours must clear the list before filling it.
        QStringList list{"left over"};
        numbers->get_neighbours(list, number, american_wheel);
        QCOMPARE(list, expected);
    }

    void pockets_lie_on_the_wheel_circle()
    {
        for (int form : {french, american}) {
            numbers->set_table_form(form);
            const int pockets = form == french ? 37 : 38;
            QSet<int> seen;
            for (int row = 0; row < pockets; ++row) {
                const pocket_point p = numbers->get_pocket_point(row);
                QCOMPARE(p.number, numbers->get_number_at_row(row));
                QCOMPARE(numbers->get_position_ccw(p.number), row);
                // Row r lies r steps ccw from 0, so its cw distance is (pockets - r) % pockets.
                // The % turns row 0 into 0 instead of the pocket count.
                QCOMPARE(numbers->get_position_cw(p.number), (pockets - row) % pockets);
                seen.insert(p.number);
                const double angle = 2 * M_PI * row / pockets;
                // Row 0 sits at the top (243, 25), and rising rows move left first, that is
                // anticlockwise on screen, around a radius of 232. A 5-pixel tolerance absorbs
                // rounding.
                QVERIFY(std::abs(p.x - (243 - 232 * std::sin(angle))) <= 5);
                QVERIFY(std::abs(p.y - (257 - 232 * std::cos(angle))) <= 5);
            }
            // Every number appears exactly once, so no two rows share a pocket.
            QCOMPARE(seen.size(), pockets);
        }
    }

    void rows_wrap_around()
    {
        numbers->set_table_form(french);
        // Rows wrap mod 37 on the French form: -1 is row 36, which holds 32 (its ccw position in
        // wheel_positions), and 37 is row 0.
        QCOMPARE(numbers->get_number_at_row(-1), 32);
        QCOMPARE(numbers->get_number_at_row(37), 0);
        // Row 36 lies just right of the top, so x is somewhat above the centre's 243.
        QCOMPARE(numbers->get_pocket_point(-1).x, 281);
        numbers->set_table_form(american);
        QCOMPARE(numbers->get_number_at_row(19), 37);
        // Mod 38 on the American form: -39 + 76 = 37, the row of 28. Row 19, holding 00, lies at
        // angle pi, giving y = 257 + 232 = 489.
        QCOMPARE(numbers->get_number_at_row(-39), 28);
        QCOMPARE(numbers->get_pocket_point(19).y, 489);
    }

    void chip_positions_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("jeton");
        QTest::addColumn<QPoint>("position");
        // player is the 0-based stack index. EC01 for player 4 lies right of player 1 on the same
        // y. PRIS_EC03 sits 38 pixels above EC03 and D_PRIS_EC03 38 below it. LAST_JN has no
        // position and gives (0, 0).
        QTest::newRow("EC01 player 1") << french << 31 << 0.0 << 0 << int(jetons::EC01) << QPoint(713, 719);
        QTest::newRow("EC01 player 4") << french << 31 << 0.0 << 3 << int(jetons::EC01) << QPoint(805, 719);
        QTest::newRow("DZ01 player 3") << french << 31 << 0.0 << 2 << int(jetons::DZ01) << QPoint(740, 643);
        QTest::newRow("PL00 French") << french << 31 << 0.0 << 0 << int(jetons::PL00) << QPoint(852, 459);
        QTest::newRow("PL00 American") << american << 31 << 0.0 << 0 << int(jetons::PL00) << QPoint(852, 387);
        QTest::newRow("PL37 American") << american << 31 << 0.0 << 2 << int(jetons::PL37) << QPoint(852, 533);
        QTest::newRow("PL01") << french << 31 << 0.0 << 1 << int(jetons::PL01) << QPoint(790, 363);
        QTest::newRow("PL36") << french << 31 << 0.0 << 0 << int(jetons::PL36) << QPoint(104, 555);
        QTest::newRow("CH13") << french << 31 << 0.0 << 0 << int(jetons::CH13) << QPoint(571, 363);
        QTest::newRow("CH37") << french << 31 << 0.0 << 0 << int(jetons::CH37) << QPoint(790, 411);
        QTest::newRow("CA02") << french << 31 << 0.0 << 0 << int(jetons::CA02) << QPoint(759, 411);
        QTest::newRow("TP07") << french << 31 << 0.0 << 3 << int(jetons::TP07) << QPoint(540, 603);
        QTest::newRow("EC03 player 1") << french << 31 << 0.0 << 0 << int(jetons::EC03) << QPoint(464, 719);
        QTest::newRow("PRIS_EC03 38 above") << french << 31 << 0.0 << 0 << int(jetons::PRIS_EC03) << QPoint(464, 681);
        QTest::newRow("D_PRIS_EC03 38 below") << french << 31 << 0.0 << 0 << int(jetons::D_PRIS_EC03)
                                             << QPoint(464, 757);
        QTest::newRow("KL02") << french << 31 << 0.0 << 0 << int(jetons::KL02) << QPoint(54, 459);
        QTest::newRow("no entry") << french << 31 << 0.0 << 0 << int(jetons::LAST_JN) << QPoint(0, 0);
        // The 0.1 rows expect smaller coordinates for the same chips. Moving the offset from 31 to
        // 28 shifts EC01 player 1 by 3 pixels on each axis.
        QTest::newRow("PL01 at 0.1") << french << 31 << 0.1 << 0 << int(jetons::PL01) << QPoint(711, 329);
        QTest::newRow("EC01 player 1 at 0.1") << french << 31 << 0.1 << 0 << int(jetons::EC01) << QPoint(642, 650);
        QTest::newRow("EC01 player 4 at 0.1") << french << 31 << 0.1 << 3 << int(jetons::EC01) << QPoint(724, 650);
        QTest::newRow("DZ01 player 3 at 0.1") << french << 31 << 0.1 << 2 << int(jetons::DZ01) << QPoint(665, 581);
        // The offset moves the outer players' simple-chance stacks as well.
        QTest::newRow("EC01 player 1 at 0.1, offset 28") << french << 28 << 0.1 << 0 << int(jetons::EC01)
                                                        << QPoint(645, 647);
    }

    void chip_positions()
    {
        QFETCH(int, form);
        QFETCH(int, offset);
        QFETCH(double, fraction);
        QFETCH(int, player);
        QFETCH(int, jeton);
        QFETCH(QPoint, position);
        numbers->set_table_form(form);
        numbers->set_scale_factor(fraction);
        // Form and scale are set before the geometry is built, the same order init uses.
        numbers->build_jeton_geometry(offset);
        QCOMPARE(numbers->get_jeton_position(player, static_cast<jetons::jeton_names>(jeton)), position);
    }

    void selection_pictures_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("jeton");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("position");
        // Expected pictures are given without their resource prefix, which selection_pictures
        // adds. PL37 on the French form, TP02 on the American form and the prison fields must give
        // no picture and (0, 0).
        QTest::newRow("PL01") << french << int(jetons::PL01) << "plein.png" << QPoint(776, 301);
        QTest::newRow("PL36") << french << int(jetons::PL36) << "plein.png" << QPoint(90, 493);
        QTest::newRow("PL00 French") << french << int(jetons::PL00) << "zero.png" << QPoint(838, 301);
        QTest::newRow("PL37 American") << american << int(jetons::PL37) << "zero_00_a.png" << QPoint(838, 445);
        QTest::newRow("CH13") << french << int(jetons::CH13) << "cheval_5.png" << QPoint(526, 301);
        QTest::newRow("CH37") << french << int(jetons::CH37) << "cheval_6.png" << QPoint(776, 301);
        QTest::newRow("CH03 American") << american << int(jetons::CH03) << "cheval_5.png" << QPoint(776, 493);
        QTest::newRow("CA02") << french << int(jetons::CA02) << "carre_2.png" << QPoint(714, 301);
        QTest::newRow("CA17") << french << int(jetons::CA17) << "carre_3.png" << QPoint(276, 397);
        QTest::newRow("TS08") << french << int(jetons::TS08) << "transSI_2.png" << QPoint(276, 301);
        QTest::newRow("TP16 American") << american << int(jetons::TP16) << "TransPL_00_2_3_a.png" << QPoint(776, 398);
        QTest::newRow("EC03") << french << int(jetons::EC03) << "red.png" << QPoint(90, 301);
        QTest::newRow("EC04") << french << int(jetons::EC04) << "black.png" << QPoint(89, 301);
        QTest::newRow("KL03") << french << int(jetons::KL03) << "kolonne.png" << QPoint(90, 493);
        QTest::newRow("DZ02") << french << int(jetons::DZ02) << "dutzend.png" << QPoint(340, 301);
        QTest::newRow("PL37 French") << french << int(jetons::PL37) << "" << QPoint(0, 0);
        QTest::newRow("TP02 American") << american << int(jetons::TP02) << "" << QPoint(0, 0);
        QTest::newRow("PRIS_EC03") << french << int(jetons::PRIS_EC03) << "" << QPoint(0, 0);
    }

    void selection_pictures()
    {
        QFETCH(int, form);
        QFETCH(int, jeton);
        QFETCH(QString, picture);
        QFETCH(QPoint, position);
        numbers->set_table_form(form);
        const selection_picture s = numbers->get_jeton_geometry(static_cast<jetons::jeton_names>(jeton));
        QCOMPARE(s.picture, picture.isEmpty() ? QString() : ":/selection/grafik/selection/" + picture);
        QCOMPARE(QPoint(s.x, s.y), position);
    }

    // Only the bets that a table form cannot show at all, and the prison
    // fields, stay without a picture.
    void every_other_bet_has_a_picture()
    {
        // These French blanks are the bets involving 00 (PL 00, CH 0/00, 00/2, 00/3, TP 0/00/2,
        // 00/2/3). On the American form only TP02 (TP 0/2/3) is blank.
        const QSet<int> french_blank{jetons::PL37, jetons::CH61, jetons::CH62, jetons::CH63, jetons::TP15, jetons::TP16};
        for (int form : {french, american}) {
            numbers->set_table_form(form);
            for (int code = 0; code <= jetons::D_PRIS_EC06; ++code) {
                if (code == jetons::LAST_JN || code == jetons::NO_JETON)
                    continue;
                // Codes above NO_JETON, the prison fields up to D_PRIS_EC06, are blank on both
                // forms. LAST_JN and NO_JETON are skipped because they are not bets.
                const bool blank = code > jetons::NO_JETON || (form == french ? french_blank.contains(code)
                                                                               : code == jetons::TP02);
                const QString picture = numbers->get_jeton_geometry(static_cast<jetons::jeton_names>(code)).picture;
                QVERIFY2(picture.isEmpty() == blank, qPrintable(QString::number(code)));
            }
        }
    }

    void display_names_data()
    {
        QTest::addColumn<int>("jeton");
        QTest::addColumn<QString>("name");
        // CH04 to CH36 name n/n+3, CH37 to CH60 name side-by-side pairs, and CA names a square by
        // its lowest and highest number. Codes that are not bets, and prison fields, give "Not
        // found".
        QTest::newRow("PL00") << int(jetons::PL00) << "PL 0";
        QTest::newRow("PL07") << int(jetons::PL07) << "PL 7";
        QTest::newRow("PL37") << int(jetons::PL37) << "PL 00";
        QTest::newRow("CH01") << int(jetons::CH01) << "CH 0/1";
        QTest::newRow("CH03") << int(jetons::CH03) << "CH 0/3";
        QTest::newRow("CH04") << int(jetons::CH04) << "CH 1/4";
        QTest::newRow("CH36") << int(jetons::CH36) << "CH 33/36";
        QTest::newRow("CH37") << int(jetons::CH37) << "CH 1/2";
        QTest::newRow("CH39") << int(jetons::CH39) << "CH 4/5";
        QTest::newRow("CH60") << int(jetons::CH60) << "CH 35/36";
        QTest::newRow("CH61") << int(jetons::CH61) << "CH 0/00";
        QTest::newRow("CH62") << int(jetons::CH62) << "CH 00/2";
        QTest::newRow("CH63") << int(jetons::CH63) << "CH 00/3";
        QTest::newRow("TP01") << int(jetons::TP01) << "TP 0/1/2";
        QTest::newRow("TP02") << int(jetons::TP02) << "TP 0/2/3";
        QTest::newRow("TP14") << int(jetons::TP14) << "TP 34/35/36";
        QTest::newRow("TP15") << int(jetons::TP15) << "TP 0/00/2";
        QTest::newRow("TP16") << int(jetons::TP16) << "TP 00/2/3";
        QTest::newRow("TS01") << int(jetons::TS01) << "TS 1/6";
        QTest::newRow("TS02") << int(jetons::TS02) << "TS 4/9";
        QTest::newRow("TS11") << int(jetons::TS11) << "TS 31/36";
        QTest::newRow("EC01") << int(jetons::EC01) << "EC 1-18";
        QTest::newRow("EC04") << int(jetons::EC04) << "EC BLACK";
        QTest::newRow("EC06") << int(jetons::EC06) << "EC 19-36";
        QTest::newRow("CA01") << int(jetons::CA01) << "CA 0-3";
        QTest::newRow("CA02") << int(jetons::CA02) << "CA 1-5";
        QTest::newRow("CA04") << int(jetons::CA04) << "CA 4-8";
        QTest::newRow("CA23") << int(jetons::CA23) << "CA 32-36";
        QTest::newRow("KL01") << int(jetons::KL01) << "KL 1";
        QTest::newRow("DZ03") << int(jetons::DZ03) << "DZ 3";
        QTest::newRow("LAST_JN") << int(jetons::LAST_JN) << "Not found";
        QTest::newRow("NO_JETON") << int(jetons::NO_JETON) << "Not found";
        QTest::newRow("PRIS_EC01") << int(jetons::PRIS_EC01) << "Not found";
        QTest::newRow("D_PRIS_EC06") << int(jetons::D_PRIS_EC06) << "Not found";
    }

    void display_names()
    {
        QFETCH(int, jeton);
        QFETCH(QString, name);
        QCOMPARE(numbers->get_jeton_display_name(static_cast<jetons::jeton_names>(jeton)), name);
    }

    void announced_display_names_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("bet");
        QTest::addColumn<QString>("name");
        // EN, ZN and DN give 3, 5 and 7 pleins centred on the number, in wheel order. DN00 French
        // matches the French 0 neighbour list, and EN37 American matches the middle of the
        // American 00 list. French EN37 and American GS give "Not found".
        QTest::newRow("FI03 French") << french << int(jetons::FI03) << "FI 3";
        QTest::newRow("FI00 American") << american << int(jetons::FI00) << "FI 0";
        QTest::newRow("GS French") << french << int(jetons::GS) << "GS";
        QTest::newRow("OP French") << french << int(jetons::OP) << "OP";
        QTest::newRow("GS American") << american << int(jetons::GS) << "Not found";
        QTest::newRow("EN00 French") << french << int(jetons::EN00) << "PL 32,0,26";
        QTest::newRow("ZN00 French") << french << int(jetons::ZN00) << "PL 15,32,0,26,3";
        QTest::newRow("DN00 French") << french << int(jetons::DN00) << "PL 19,15,32,0,26,3,35";
        QTest::newRow("EN00 American") << american << int(jetons::EN00) << "PL 28,0,2";
        QTest::newRow("DN00 American") << american << int(jetons::DN00) << "PL 26,9,28,0,2,14,35";
        QTest::newRow("EN37 American") << american << int(jetons::EN37) << "PL 27,00,1";
        QTest::newRow("EN37 French") << french << int(jetons::EN37) << "Not found";
        QTest::newRow("ENZNDN") << french << int(jetons::ENZNDN) << "Not found";
        QTest::newRow("NO_EXT_JETON") << american << int(jetons::NO_EXT_JETON) << "Not found";
    }

    void announced_display_names()
    {
        QFETCH(int, form);
        QFETCH(int, bet);
        QFETCH(QString, name);
        // Unlike get_neighbours, announced names follow the table form, so it is set per row.
        numbers->set_table_form(form);
        QCOMPARE(numbers->get_ext_jeton_display_name(static_cast<jetons::ext_jeton_names>(bet)), name);
    }
};

CORVANE_TEST_MAIN(tst_number_collection)
#include "tst_number_collection.moc"
