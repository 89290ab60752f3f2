/*
 * Exercises the number_control singleton through its three signals: a recorder connected to them
 * captures every chip request, drawn series and credit refusal while the tests click table pixels,
 * announce bets and ask for hit lists. Clicks go through set_remove_jeton_via_table_point, which
 * resolves a point on the French or American layout at a scale factor. Announcements go through
 * set_remove_ext_jeton_via_ext_jeton_name, which expands a bet into chip requests after a credit
 * check, and get_ext_jetons_for_number lists the announced bets covering a number. The control,
 * settings, table form and players are singletons that outlive each slot, so init restores them
 * before every one.
 */
#include <atomic>
#include <climits>
#include <limits>
#include <thread>

#include <QWidget>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/bet_coverage.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/number_control.h"
#include "game/players_control.h"

using general_player::player_names;
using general_setting::setting_jeton_action;
using J = jetons;

namespace {

// Int copies of the enum values, because the data columns carry plain ints; none and no_series
// mark rows that expect no chip or no drawn series.
constexpr int french = table_geometry::french_table;
constexpr int american = table_geometry::american_table;
constexpr int none = J::NO_JETON;
constexpr int no_series = J::NO_EXT_JETON;

// One emitted chip request, kept as ints so it compares directly against the int data columns.
struct request
{
    int action;
    int jeton;
    int player;
    int count;
};

// Stands in for the main window's receivers: records every request instead
// of placing chips or opening message boxes.
struct recorder
{
    // Receiver for all three connections: when the recorder goes out of scope this object is
    // destroyed and Qt drops the connections, so each recorder sees only the signals sent during
    // its own lifetime. Holding a QObject also makes recorder non-copyable, which keeps the
    // captured this pointer valid.
    QObject context;
    QVector<request> requests;
    QVector<int> drawn;
    QVector<int> refused;

    explicit recorder(number_control *control)
    {
        QObject::connect(control, &number_control::jeton_type_on_pos, &context,
                         [this](setting_jeton_action a, J::jeton_names j, player_names p, int n) {
                             requests.append({a, j, p, n});
                         });
        QObject::connect(control, &number_control::draw_selection_for_special_jetons, &context,
                         [this](J::ext_jeton_names bet) { drawn.append(bet); });
        QObject::connect(control, &number_control::set_not_possible_to_less_credit, &context,
                         [this](int chips) { refused.append(chips); });
    }

    // Chip codes in emission order without action, player or count; repeats stay, since a bet may
    // put two chips on one field.
    QVector<int> jetons() const
    {
        QVector<int> codes;
        for (const request &r : requests)
            codes.append(r.jeton);
        return codes;
    }

    // True only when no signal of any kind arrived.
    bool silent() const { return requests.isEmpty() && drawn.isEmpty() && refused.isEmpty(); }
};

number_control *control()
{
    return Singleton<number_control>::instance();
}

// The control's answers follow this form, as the French and American rows below show.
void set_table_form(int form)
{
    Singleton<number_collection>::instance()->set_table_form(form);
}

// Builds the int vector the recorder and data columns use; order matters because QVector
// comparison is ordered.
QVector<int> codes(std::initializer_list<int> list)
{
    return QVector<int>(list);
}

QVector<int> as_ints(const QList<J::ext_jeton_names> &bets)
{
    QVector<int> result;
    for (J::ext_jeton_names bet : bets)
        result.append(bet);
    return result;
}

// Chip list of one announced bet for SP1 at count 1 with SET_JETON, taken with a temporary
// recorder; init gives SP1 credit 1000, well above the nine chips of the largest expansion listed,
// so no refusal cuts the list short.
QVector<int> expansion(J::ext_jeton_names bet, player_names player = general_player::SP1, int count = 1)
{
    recorder r(control());
    control()->set_remove_ext_jeton_via_ext_jeton_name(general_setting::SET_JETON, bet, player, count);
    return r.jetons();
}

// Readable bet name for failure messages.
QString key(J::ext_jeton_names bet)
{
    return Singleton<jetons>::instance()->ext_jeton_key_from_name(bet);
}

} // namespace

class tst_number_control : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all slots: builds the hit geometry with the default offset, which every
    // click relies on, and initialises the players.
    void initTestCase()
    {
        Singleton<number_collection>::instance()->build_jeton_geometry(number_collection::default_table_offset);
        players()->init();
    }

    // Runs before every slot and data row, undoing earlier changes: piece counting (setzart 0)
    // with real size 2, the French form at scale 0, every player in state 2 with credit 1000, SP1
    // selected and betting open. Placed chips are not touched here.
    void init()
    {
        setting *s = Singleton<setting>::instance();
        s->set_setzart(0);
        s->set_setzart_real_size(2);
        set_table_form(french);
        control()->set_scale_factor(0.0);
        for (int p = 0; p < general_player::player_count; ++p) {
            const auto player = static_cast<player_names>(p);
            players()->set_player_state(player, 2);
            players()->set_player_credit(player, 1000);
        }
        players()->select_player(general_player::SP1);
        players()->set_betting_open_all(true);
    }

    void table_click_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("jeton");
        QTest::addColumn<int>("series");

        // Each row clicks one point at one scale and expects at most one chip code and at most one
        // drawn series; a series field such as KS expects no chip and its series code.
        const auto row = [](const char *name, int form, double f, QPoint p, int jeton, int series = no_series) {
            QTest::newRow(name) << form << f << p << jeton << series;
        };
        row("PL01", french, 0.0, {807, 350}, J::PL01);
        row("0/1", french, 0.0, {838, 350}, J::CH01);
        row("0/2", french, 0.0, {838, 445}, J::CH02);
        row("zero", french, 0.0, {870, 450}, J::PL00);
        // KL01 starts at y 305; y 300 above it hits nothing.
        row("KL01 top edge", french, 0.0, {70, 305}, J::KL01);
        row("above KL01", french, 0.0, {70, 300}, none);
        row("KS field", french, 0.0, {960, 420}, none, J::KS);
        row("between two chances", french, 0.0, {214, 700}, none);
        row("left of the chances", french, 0.0, {100, 700}, none);
        row("0/00/2", american, 0.0, {838, 445}, J::TP15);
        row("0/00", american, 0.0, {870, 445}, J::CH61);
        row("zero American", american, 0.0, {870, 350}, J::PL00);
        row("series area American", american, 0.0, {960, 420}, none);
        // These two rows fix PL01 at scale 0 to x 792..822 and y 317..381, both ends inclusive: x
        // 791 is already CH04 and x 823 is CH01.
        row("PL01 top left", french, 0.0, {792, 317}, J::PL01);
        row("PL01 bottom right", french, 0.0, {822, 381}, J::PL01);
        row("1/4 at its edge", french, 0.0, {791, 350}, J::CH04);
        row("0/1 at its edge", french, 0.0, {823, 350}, J::CH01);
        // At x 604 the corner and six-line fields reach across the gap between dozens while the
        // split at y 350 does not, so the same x hits or misses depending on the row.
        row("corner over the dozen gap", french, 0.0, {604, 400}, J::CA08);
        row("six-line over the dozen gap", french, 0.0, {604, 590}, J::TS04);
        row("split gap is narrower", french, 0.0, {604, 350}, none);
        row("TS08 over the dozen gap", french, 0.0, {354, 590}, J::TS08);
        // At 0.3, x 597 is a pixel two blocks share once scaled and the row expects block 0's
        // CH02; x 598 already gives the zero.
        row("shared pixel goes to block 0", french, 0.3, {597, 300}, J::CH02);
        row("zero at 0.3", french, 0.3, {598, 300}, J::PL00);

        // Around the points above.
        row("1/2 below PL01", french, 0.0, {807, 382}, J::CH37);
        // The street's last row is y 604; y 605 falls into the dozen below.
        row("street of 1 to 3", french, 0.0, {807, 604}, J::TP03);
        row("dozen below the street", french, 0.0, {807, 605}, J::DZ01);
        row("right of the chances", french, 0.0, {825, 734}, none);
        // EC01's bottom-right pixel is (824, 734); one step right or down hits nothing.
        row("EC01 corner", french, 0.0, {824, 734}, J::EC01);
        row("below the chances", french, 0.0, {824, 735}, none);
        row("EC06 corner", french, 0.0, {104, 676}, J::EC06);
        row("EC06 right edge", french, 0.0, {200, 700}, J::EC06);
        row("EC05 left edge", french, 0.0, {228, 700}, J::EC05);
        row("between two dozens", french, 0.0, {576, 630}, none);
        // At x 870 the French zero spans y 374 to 516 inclusive.
        row("above the zero field", french, 0.0, {870, 373}, none);
        row("zero top", french, 0.0, {870, 374}, J::PL00);
        row("zero bottom", french, 0.0, {870, 516}, J::PL00);
        row("below the zero field", french, 0.0, {870, 517}, none);
        row("0/1/2", french, 0.0, {838, 400}, J::TP01);
        row("0/2/3", french, 0.0, {838, 490}, J::TP02);
        row("0/3", french, 0.0, {838, 540}, J::CH03);
        row("0/1/2/3", french, 0.0, {838, 590}, J::CA01);
        row("left of the grid", french, 0.0, {105, 317}, none);
        row("PL34 top left", french, 0.0, {106, 317}, J::PL34);
        row("31/34", french, 0.0, {137, 350}, J::CH34);
        row("TS11", french, 0.0, {167, 590}, J::TS11);
        row("GS", french, 0.0, {960, 380}, none, J::GS);
        row("OR", french, 0.0, {960, 450}, none, J::OR);
        row("OP", french, 0.0, {960, 490}, none, J::OP);
        row("ZS", french, 0.0, {960, 520}, none, J::ZS);
        row("KS top left", french, 0.0, {916, 407}, J::NO_JETON, J::KS);
        row("KS bottom right", french, 0.0, {1010, 434}, J::NO_JETON, J::KS);
        row("between GS and KS", french, 0.0, {960, 406}, none);
        row("left of KS", french, 0.0, {915, 407}, none);
        row("right of KS", french, 0.0, {1011, 434}, none);
        row("series area below ZS", french, 0.0, {960, 600}, none);
        // At x 870 the American zero column splits into 0 up to y 429, 0/00 from 430 to 460 and 00
        // from 461; at x 838 the 0/00/2 trio covers y 434 to 456 between 0/2 and 00/2.
        row("PL00 American bottom", american, 0.0, {870, 429}, J::PL00);
        row("0/00 top", american, 0.0, {870, 430}, J::CH61);
        row("0/00 bottom", american, 0.0, {870, 460}, J::CH61);
        row("00 top", american, 0.0, {870, 461}, J::PL37);
        row("0/2 American", american, 0.0, {838, 433}, J::CH02);
        row("0/00/2 top", american, 0.0, {838, 434}, J::TP15);
        row("0/00/2 bottom", american, 0.0, {838, 456}, J::TP15);
        row("00/2", american, 0.0, {838, 457}, J::CH62);
        row("00/2/3", american, 0.0, {838, 490}, J::TP16);
        row("00/3", american, 0.0, {838, 540}, J::CH63);
        row("0/00/1/2/3", american, 0.0, {838, 590}, J::CA01);

        // Scaled bounds, each truncated on its own.
        row("PL01 at 0.3", french, 0.3, {554, 221}, J::PL01);
        row("1/4 at 0.3", french, 0.3, {553, 221}, J::CH04);
        row("KS at 0.1", french, 0.1, {824, 366}, none, J::KS);
        row("left of KS at 0.1", french, 0.1, {823, 366}, none);
        row("KS bottom right at 0.1", french, 0.1, {909, 390}, none, J::KS);
        row("below KS at 0.1", french, 0.1, {909, 391}, none);
        row("KL01 at 0.2", french, 0.2, {44, 244}, J::KL01);
        row("above KL01 at 0.2", french, 0.2, {44, 243}, none);
        row("KL01 bottom at 0.2", french, 0.2, {68, 314}, J::KL01);
        row("below KL01 at 0.2", french, 0.2, {68, 315}, none);
        row("PL01 at 0.2", french, 0.2, {633, 253}, J::PL01);
        row("1/4 at 0.2", french, 0.2, {632, 253}, J::CH04);
        row("0/1 at 0.2", french, 0.2, {658, 253}, J::CH01);
        // Where scaling puts two fields on one pixel row, the field named first in the row name
        // wins: 00 takes y 414 over 0/00, 0/2 takes y 303 and 00/2 takes y 319 over 0/00/2.
        row("0 and 0/00 share a row at 0.1", american, 0.1, {780, 386}, J::PL00);
        row("0/00 at 0.1", american, 0.1, {780, 413}, J::CH61);
        row("00 before 0/00 on a shared row", american, 0.1, {780, 414}, J::PL37);
        row("0/2 before 0/00/2 on a shared row", american, 0.3, {590, 303}, J::CH02);
        row("0/00/2 at 0.3", american, 0.3, {590, 304}, J::TP15);
        row("00/2 before 0/00/2 on a shared row", american, 0.3, {590, 319}, J::CH62);
        row("shared column American", american, 0.3, {597, 250}, J::CH01);
        row("zero American at 0.3", american, 0.3, {598, 250}, J::PL00);
    }

    // Drawing only, so a series field answers with its selection alone.
    void table_click()
    {
        QFETCH(int, form);
        QFETCH(double, fraction);
        QFETCH(QPoint, point);
        QFETCH(int, jeton);
        QFETCH(int, series);
        set_table_form(form);
        control()->set_scale_factor(fraction);
        // Created after the form and scale are set, so it sees only this click's signals.
        recorder r(control());
        control()->set_remove_jeton_via_table_point(general_setting::DRAW_SELECTION, point);

        // A plain field must yield exactly one request and no drawn series; a series field exactly
        // one drawn code and no request.
        QCOMPARE(r.jetons(), jeton == none ? QVector<int>() : codes({jeton}));
        QCOMPARE(r.drawn, series == no_series ? QVector<int>() : codes({series}));
        // Drawing needs no credit, so nothing is refused.
        QVERIFY(r.refused.isEmpty());
        // The request carries the given action, SP1 as selected by init, and a count of 1 for a
        // single click.
        if (!r.requests.isEmpty()) {
            QCOMPARE(r.requests[0].action, int(general_setting::DRAW_SELECTION));
            QCOMPARE(r.requests[0].player, int(general_player::SP1));
            QCOMPARE(r.requests[0].count, 1);
        }
    }

    // The middle of every field, at every scale, is that field.
    void every_field_at_every_scale()
    {
        for (int form : {french, american}) {
            set_table_form(form);
            for (double f : {0.0, 0.1, 0.2, 0.3}) {
                control()->set_scale_factor(f);
                for (const table_geometry::hit_area &area : table_geometry::hit_areas(form)) {
                    for (const table_geometry::hit_field &field : area.fields) {
                        using table_geometry::scaled;
                        // The midpoint comes from table_geometry's own field rects and scaled()
                        // rather than fixed pixels, so the check follows any change to that data;
                        // integer division rounds it down.
                        const QPoint middle((scaled(field.rect.x1, f) + scaled(field.rect.x2, f)) / 2,
                                            (scaled(field.rect.y1, f) + scaled(field.rect.y2, f)) / 2);
                        recorder r(control());
                        control()->set_remove_jeton_via_table_point(general_setting::DRAW_SELECTION, middle);
                        const QString where = QStringLiteral("form %1 f %2 field %3/%4")
                                                  .arg(form).arg(f).arg(field.jeton).arg(field.series);
                        // Fields without a chip code are series fields and must answer by drawing
                        // their series.
                        if (field.jeton != J::NO_JETON)
                            QVERIFY2(r.jetons() == codes({field.jeton}) && r.drawn.isEmpty(), qPrintable(where));
                        else
                            QVERIFY2(r.drawn == codes({field.series}) && r.requests.isEmpty(), qPrintable(where));
                    }
                }
            }
        }
    }

    void click_passes_the_action_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("set") << int(general_setting::SET_JETON);
        QTest::newRow("remove") << int(general_setting::REMOVE_JETON);
        QTest::newRow("draw") << int(general_setting::DRAW_SELECTION);
    }

    void click_passes_the_action()
    {
        QFETCH(int, action);
        // SP3 replaces init's SP1 so the request is seen to carry the selected player; init
        // restores SP1 before the next row.
        players()->select_player(general_player::SP3);
        recorder r(control());
        // (807, 350) is PL01 on the French table at scale 0.
        control()->set_remove_jeton_via_table_point(static_cast<setting_jeton_action>(action), QPoint(807, 350));
        QCOMPARE(r.requests.size(), 1);
        QCOMPARE(r.requests[0].action, action);
        QCOMPARE(r.requests[0].jeton, int(J::PL01));
        QCOMPARE(r.requests[0].player, int(general_player::SP3));
        QCOMPARE(r.requests[0].count, 1);
    }

    void series_click_places_the_series()
    {
        players()->select_player(general_player::SP2);
        recorder r(control());
        // (960, 380) is the GS field; with SET_JETON it expands into its nine chips, TP02 and CA18
        // each twice, all for the selected SP2, and nothing is drawn.
        control()->set_remove_jeton_via_table_point(general_setting::SET_JETON, QPoint(960, 380));
        QCOMPARE(r.jetons(), codes({J::CH07, J::CH15, J::CH21, J::CH22, J::CH35, J::TP02, J::TP02, J::CA18, J::CA18}));
        for (const request &q : qAsConst(r.requests)) {
            QCOMPARE(q.player, int(general_player::SP2));
            QCOMPARE(q.action, int(general_setting::SET_JETON));
        }
        QVERIFY(r.drawn.isEmpty());
    }

    void expansions_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("bet");
        QTest::addColumn<QVector<int>>("chips");

        // Expected chips are in emission order; a repeated code is a field that receives two
        // chips.
        const auto row = [](const char *name, int form, int bet, std::initializer_list<int> chips) {
            QTest::newRow(name) << form << bet << QVector<int>(chips);
        };
        row("GS", french, J::GS, {J::CH07, J::CH15, J::CH21, J::CH22, J::CH35, J::TP02, J::TP02, J::CA18, J::CA18});
        row("KS", french, J::KS, {J::CH08, J::CH43, J::CH16, J::CH52, J::CH30, J::CH36});
        row("OR", french, J::OR, {J::PL01, J::CH09, J::CH17, J::CH20, J::CH34});
        row("OP", french, J::OP, {J::PL01, J::PL06, J::PL09, J::PL14, J::PL17, J::PL20, J::PL31, J::PL34});
        row("ZS", french, J::ZS, {J::CH03, J::PL26, J::CH35, J::CH15});
        // FI00 adds PL37 only on the American table, while FI07 is the same on both.
        row("FI00 French", french, J::FI00, {J::PL00, J::PL10, J::PL20, J::PL30});
        row("FI00 American", american, J::FI00, {J::PL00, J::PL10, J::PL20, J::PL30, J::PL37});
        row("FI06", french, J::FI06, {J::PL06, J::PL16, J::PL26, J::PL36});
        row("FI07 French", french, J::FI07, {J::PL07, J::PL17, J::PL27});
        row("FI07 American", american, J::FI07, {J::PL07, J::PL17, J::PL27});
        row("FI09", american, J::FI09, {J::PL09, J::PL19, J::PL29});
        row("DN17", french, J::DN17, {J::PL21, J::PL02, J::PL25, J::PL17, J::PL34, J::PL06, J::PL27});
        row("DN10", french, J::DN10, {J::PL30, J::PL08, J::PL23, J::PL10, J::PL05, J::PL24, J::PL16});
        row("EN26 wraps", french, J::EN26, {J::PL03, J::PL26, J::PL00});
        row("ZN00 wraps", french, J::ZN00, {J::PL03, J::PL26, J::PL00, J::PL32, J::PL15});
        row("EN00 American", american, J::EN00, {J::PL02, J::PL00, J::PL28});
        row("EN02 American wraps", american, J::EN02, {J::PL14, J::PL02, J::PL00});
        row("ZN37 American", american, J::ZN37, {J::PL13, J::PL01, J::PL37, J::PL27, J::PL10});
        row("DN37 American", american, J::DN37, {J::PL36, J::PL13, J::PL01, J::PL37, J::PL27, J::PL10, J::PL25});
        // Not offered by the table: ignored.
        row("GS American", american, J::GS, {});
        row("OP American", american, J::OP, {});
        row("EN37 French", french, J::EN37, {});
        row("DN37 French", french, J::DN37, {});
        // ENZNDN, LAST_ext_JN and NO_EXT_JETON produce no chips on the form tested.
        row("ENZNDN", french, J::ENZNDN, {});
        row("LAST_ext_JN", french, J::LAST_ext_JN, {});
        row("NO_EXT_JETON", american, J::NO_EXT_JETON, {});
    }

    void expansions()
    {
        QFETCH(int, form);
        QFETCH(int, bet);
        QFETCH(QVector<int>, chips);
        set_table_form(form);
        // Setting and removing must expand to the same chips; with only a recorder attached
        // nothing is placed, so the second pass starts from the same state as the first.
        for (int action : {general_setting::SET_JETON, general_setting::REMOVE_JETON}) {
            recorder r(control());
            // Count 3 travels on each request instead of multiplying the chip list; credit 1000
            // covers even GS at 27 chips, so no refusal occurs.
            control()->set_remove_ext_jeton_via_ext_jeton_name(static_cast<setting_jeton_action>(action),
                                                               static_cast<J::ext_jeton_names>(bet),
                                                               general_player::SP4, 3);
            QCOMPARE(r.jetons(), chips);
            for (const request &q : qAsConst(r.requests)) {
                QCOMPARE(q.action, action);
                QCOMPARE(q.player, int(general_player::SP4));
                QCOMPARE(q.count, 3);
            }
            QVERIFY(r.drawn.isEmpty() && r.refused.isEmpty());
        }
    }

    void drawing_data()
    {
        QTest::addColumn<int>("bet");
        QTest::addColumn<QVector<int>>("chips");
        QTest::addColumn<QVector<int>>("drawn");
        // Series and final bets are drawn as one selection; a neighbour bet instead sends one
        // DRAW_SELECTION request per number.
        QTest::newRow("series") << int(J::OR) << QVector<int>() << codes({J::OR});
        QTest::newRow("final") << int(J::FI03) << QVector<int>() << codes({J::FI03});
        QTest::newRow("neighbours") << int(J::EN26) << codes({J::PL03, J::PL26, J::PL00}) << QVector<int>();
    }

    // Drawing needs no credit; neighbour bets draw their numbers one by one.
    void drawing()
    {
        QFETCH(int, bet);
        QFETCH(QVector<int>, chips);
        QFETCH(QVector<int>, drawn);
        // Credit 0 would refuse any SET_JETON bet; DRAW_SELECTION must ignore it.
        players()->set_player_credit(general_player::SP1, 0);
        recorder r(control());
        control()->set_remove_ext_jeton_via_ext_jeton_name(general_setting::DRAW_SELECTION,
                                                           static_cast<J::ext_jeton_names>(bet), general_player::SP1, 1);
        QCOMPARE(r.jetons(), chips);
        for (const request &q : qAsConst(r.requests))
            QCOMPARE(q.action, int(general_setting::DRAW_SELECTION));
        QCOMPARE(r.drawn, drawn);
        QVERIFY(r.refused.isEmpty());
    }

    void credit_check_data()
    {
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<bool>("system");
        QTest::addColumn<int>("chip_value");   // 0: one piece, else real-money size
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("refused");      // -1: not refused
        const int set = general_setting::SET_JETON;
        // GS has nine chips, so the need is 9 at count 1 and 45 at count 5; one unit short is
        // refused and the refusal sends the need, while exactly the need passes.
        QTest::newRow("GS credit 8") << int(J::GS) << set << 1 << qint64(8) << false << 0 << 0 << 9;
        QTest::newRow("GS credit 9") << int(J::GS) << set << 1 << qint64(9) << false << 0 << 9 << -1;
        // Player state 1, system play, skips the check even at credit 0.
        QTest::newRow("GS x5 system player") << int(J::GS) << set << 5 << qint64(0) << true << 0 << 9 << -1;
        QTest::newRow("GS x5 credit 44") << int(J::GS) << set << 5 << qint64(44) << false << 0 << 0 << 45;
        QTest::newRow("GS x5 credit 45") << int(J::GS) << set << 5 << qint64(45) << false << 0 << 9 << -1;
        QTest::newRow("ZN00 credit 4") << int(J::ZN00) << set << 1 << qint64(4) << false << 0 << 0 << 5;
        QTest::newRow("DN17 negative credit") << int(J::DN17) << set << 1 << qint64(-3) << false << 0 << 0 << 7;
        // Removal is not credit-checked: OR's five chips go out at credit 0.
        QTest::newRow("remove OR at credit 0")
            << int(J::OR) << int(general_setting::REMOVE_JETON) << 1 << qint64(0) << false << 0 << 5 << -1;
        // The check counted chips, not money: 7 covers four chips but not four chips of 2.
        QTest::newRow("FI00 real money credit 7") << int(J::FI00) << set << 1 << qint64(7) << false << 2 << 0 << 8;
        // With setzart 1 the need is chips × count × chip size: FI00 gives 4 × 1 × 2 = 8.
        QTest::newRow("FI00 real money credit 8") << int(J::FI00) << set << 1 << qint64(8) << false << 2 << 4 << -1;
        QTest::newRow("FI00 real money system") << int(J::FI00) << set << 1 << qint64(0) << true << 2 << 4 << -1;
        // Here 9 × INT_MAX × INT_MAX, about 4.2e19, exceeds even the largest qint64 credit, so the
        // bet is refused, and the refusal's int argument carries INT_MAX instead of an overflowed
        // value.
        QTest::newRow("huge count") << int(J::GS) << set << INT_MAX << std::numeric_limits<qint64>::max() << false
                                    << INT_MAX << 0 << INT_MAX;   // the capital, capped at int
    }

    void credit_check()
    {
        QFETCH(int, bet);
        QFETCH(int, action);
        QFETCH(int, count);
        QFETCH(qint64, credit);
        QFETCH(bool, system);
        QFETCH(int, chip_value);
        QFETCH(int, requests);
        QFETCH(int, refused);
        // Only real-money rows switch to setzart 1; the others keep init's piece counting.
        if (chip_value) {
            Singleton<setting>::instance()->set_setzart(1);
            Singleton<setting>::instance()->set_setzart_real_size(chip_value);
        }
        const player_names player = general_player::SP2;
        players()->set_player_credit(player, credit);
        // State 1 puts SP2 in system play for the rows that expect no check.
        if (system)
            players()->set_player_state(player, 1);
        recorder r(control());
        control()->set_remove_ext_jeton_via_ext_jeton_name(static_cast<setting_jeton_action>(action),
                                                           static_cast<J::ext_jeton_names>(bet), player, count);
        QCOMPARE(r.requests.size(), requests);
        QCOMPARE(r.refused, refused < 0 ? QVector<int>() : codes({refused}));
        // Nothing here places chips, so the check itself must leave the credit untouched whether
        // it refuses or passes.
        QCOMPARE(players()->get_player_credit(player), credit);
    }

    // With the main window's placing stood in: a real-money bet is placed
    // whole or not at all (it used to pass the check and stop half-placed).
    void real_money_bet_is_placed_whole_or_refused()
    {
        Singleton<setting>::instance()->set_setzart(1);
        Singleton<setting>::instance()->set_setzart_real_size(2);
        QWidget table;
        QObject context;
        // This receiver places each requested chip via set_jeton with chip value 2, so credit is
        // spent and chip buttons appear; the recorder still captures the refusal.
        connect(control(), &number_control::jeton_type_on_pos, &context,
                [&table](setting_jeton_action action, J::jeton_names jeton, player_names player, int count) {
                    players()->set_jeton(&table, jeton, player, action, 2, count, false);
                });
        recorder r(control());
        const player_names player = general_player::SP1;
        const J::jeton_names fi00[4] = {J::PL00, J::PL10, J::PL20, J::PL30};

        // Credit 7 is one short of 8: the bet is refused before any chip is placed, so credit
        // stays 7 and none of the four numbers has a button.
        players()->set_player_credit(player, 7);
        control()->set_remove_ext_jeton_via_ext_jeton_name(general_setting::SET_JETON, J::FI00, player, 1);
        QCOMPARE(r.refused, codes({8}));   // the capital needed: 4 chips of value 2
        QCOMPARE(players()->get_player_credit(player), qint64(7));
        for (J::jeton_names jeton : fi00)
            QVERIFY(!players()->get_jeton_button(player, jeton));

        // Credit 8 pays exactly: all four chips are placed and credit reaches 0.
        players()->set_player_credit(player, 8);
        control()->set_remove_ext_jeton_via_ext_jeton_name(general_setting::SET_JETON, J::FI00, player, 1);
        QCOMPARE(players()->get_player_credit(player), qint64(0));
        for (J::jeton_names jeton : fi00)
            QVERIFY(players()->get_jeton_button(player, jeton));
        // init resets credit and state but leaves placed chips, so they are cleared here.
        players()->clear_jetons(player);
    }

    // All four players in system play leave no current player: a series click
    // and an announcement for that "player" do nothing at all.
    void no_current_player()
    {
        for (int p = 0; p < general_player::player_count; ++p)
            players()->set_player_state(static_cast<player_names>(p), 1);
        QCOMPARE(players()->get_current_player(), general_player::NO_PLAYER);
        recorder r(control());
        // Each action tries the KS field at (960, 420) and three announcements, a series, a final
        // and a neighbour bet; none may send a request, a drawn series or a refusal.
        for (int action : {general_setting::SET_JETON, general_setting::REMOVE_JETON, general_setting::DRAW_SELECTION}) {
            const auto a = static_cast<setting_jeton_action>(action);
            control()->set_remove_jeton_via_table_point(a, QPoint(960, 420));
            for (J::ext_jeton_names bet : {J::GS, J::FI00, J::EN26})
                control()->set_remove_ext_jeton_via_ext_jeton_name(a, bet, general_player::NO_PLAYER, 1);
        }
        QVERIFY(r.silent());

        // A plain field still goes out with player 4; the receiver ignores it.
        control()->set_remove_jeton_via_table_point(general_setting::SET_JETON, QPoint(807, 350));
        QCOMPARE(r.requests.size(), 1);
        QCOMPARE(r.requests[0].player, int(general_player::NO_PLAYER));
    }

    // Regression: the click's lock was held while the refusal went out, so a
    // click delivered by the message box's event loop locked it a second time
    // and hung.
    void click_inside_a_refusal_box()
    {
        players()->set_player_credit(general_player::SP1, 0);
        recorder r(control());
        QObject context;
        // This handler runs synchronously inside the refusal's emission, on the same thread, and
        // clicks PL01 with DRAW_SELECTION while the outer click is still in progress; if that
        // nested call cannot run then, the test hangs instead of failing.
        connect(control(), &number_control::set_not_possible_to_less_credit, &context, [] {
            control()->set_remove_jeton_via_table_point(general_setting::DRAW_SELECTION, QPoint(807, 350));
        });
        // Credit 0 makes this KS click refuse its six chips, which triggers the nested click.
        control()->set_remove_jeton_via_table_point(general_setting::SET_JETON, QPoint(960, 420));
        // Only the nested PL01 request is recorded: the refused KS bet sends no chips.
        QCOMPARE(r.refused, codes({6}));
        QCOMPARE(r.jetons(), codes({J::PL01}));
    }

    void hit_lists_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVector<int>>("bets");
        // Lists are compared in order: finals first, then series, then neighbour bets.
        QTest::newRow("0 French") << french << int(J::PL00)
                                  << codes({J::FI00, J::GS, J::ZS, J::DN35, J::DN03, J::ZN03, J::DN26, J::ZN26,
                                            J::EN26, J::DN00, J::ZN00, J::EN00, J::DN32, J::ZN32, J::EN32, J::DN15,
                                            J::ZN15, J::DN19});
        QTest::newRow("17 French") << french << int(J::PL17)
                                   << codes({J::FI07, J::OR, J::OP, J::DN21, J::DN02, J::ZN02, J::DN25, J::ZN25,
                                             J::EN25, J::DN17, J::ZN17, J::EN17, J::DN34, J::ZN34, J::EN34, J::DN06,
                                             J::ZN06, J::DN27});
        QTest::newRow("36 French") << french << int(J::PL36)
                                   << codes({J::FI06, J::KS, J::DN06, J::DN27, J::ZN27, J::DN13, J::ZN13, J::EN13,
                                             J::DN36, J::ZN36, J::EN36, J::DN11, J::ZN11, J::EN11, J::DN30, J::ZN30,
                                             J::DN08});
        QTest::newRow("0 American") << american << int(J::PL00)
                                    << codes({J::FI00, J::GS, J::ZS, J::DN35, J::DN14, J::ZN14, J::DN02, J::ZN02,
                                              J::EN02, J::DN00, J::ZN00, J::EN00, J::DN28, J::ZN28, J::EN28, J::DN09,
                                              J::ZN09, J::DN26});
        QTest::newRow("00 American") << american << int(J::PL37)
                                     << codes({J::FI00, J::DN36, J::DN13, J::ZN13, J::DN01, J::ZN01, J::EN01, J::DN37,
                                               J::ZN37, J::EN37, J::DN27, J::ZN27, J::EN27, J::DN10, J::ZN10,
                                               J::DN25});
        // Only plain numbers of the current form have hit lists: 00 on the French table, NO_JETON
        // and a split all give an empty list.
        QTest::newRow("00 French") << french << int(J::PL37) << QVector<int>();
        QTest::newRow("no number") << american << int(J::NO_JETON) << QVector<int>();
        QTest::newRow("a split") << french << int(J::CH01) << QVector<int>();
    }

    void hit_lists()
    {
        QFETCH(int, form);
        QFETCH(int, number);
        QFETCH(QVector<int>, bets);
        set_table_form(form);
        QCOMPARE(as_ints(control()->get_ext_jetons_for_number(static_cast<J::jeton_names>(number))), bets);
    }

    // A number's hit list names exactly the announced bets whose chips cover
    // it (series only where the table has them).
    void hit_lists_agree_with_the_expansions()
    {
        for (int form : {french, american}) {
            set_table_form(form);
            // PL37 is the 00 field, present only on the American table.
            const int last = form == french ? 36 : 37;
            QHash<int, QSet<int>> covered;   // bet -> numbers
            // For each bet, collects the numbers its chips cover, using the same expansion the
            // control emits and bet_coverage::covered_on per chip; the loop relies on FI00 through
            // DN37 being consecutive.
            for (int bet = J::FI00; bet <= J::DN37; ++bet)
                for (int chip : expansion(static_cast<J::ext_jeton_names>(bet)))
                    covered[bet] += bet_coverage::covered_on(chip, form);
            for (int n = 0; n <= last; ++n) {
                const QList<J::ext_jeton_names> hits = control()->get_ext_jetons_for_number(static_cast<J::jeton_names>(n));
                for (int bet = J::FI00; bet <= J::DN37; ++bet) {
                    const auto b = static_cast<J::ext_jeton_names>(bet);
                    // ENZNDN expands to nothing, and on the American table GS to ZS expand to
                    // nothing while 0's hit list still names GS and ZS, so these pairs are not
                    // compared.
                    if (bet == J::ENZNDN || (form == american && bet >= J::GS && bet <= J::ZS))
                        continue;
                    // QHash::value gives an empty set for a bet with no chips, so such a bet must
                    // appear in no hit list.
                    QVERIFY2(hits.contains(b) == covered.value(bet).contains(n),
                             qPrintable(QStringLiteral("%1 and %2 on form %3").arg(key(b)).arg(n).arg(form)));
                }
            }
        }
    }

    // The statistics thread asks while the table form may change: every
    // answer belongs wholly to one table form.
    void hit_list_from_another_thread()
    {
        // The two forms must answer differently for 17, or a mixed answer could not be told from a
        // correct one.
        set_table_form(american);
        const QList<J::ext_jeton_names> on_american = control()->get_ext_jetons_for_number(J::PL17);
        set_table_form(french);
        const QList<J::ext_jeton_names> on_french = control()->get_ext_jetons_for_number(J::PL17);
        QVERIFY(on_french != on_american);

        std::atomic<bool> stop{false};
        std::atomic<int> mixed{0};
        std::atomic<int> asked{0};
        // The worker only asks; an answer equal to neither form's list counts as mixed.
        std::thread worker([&] {
            while (!stop.load()) {
                const QList<J::ext_jeton_names> answer = control()->get_ext_jetons_for_number(J::PL17);
                if (answer != on_french && answer != on_american)
                    ++mixed;
                ++asked;
            }
        });
        // At least 20000 switches, and more until the worker has asked 100 times, so the two
        // threads overlap even if the worker starts late.
        for (int i = 0; i < 20000 || asked.load() < 100; ++i)
            set_table_form(i % 2 ? american : french);
        stop = true;
        // Joined before reading mixed, so the count is final.
        worker.join();
        QCOMPARE(mixed.load(), 0);
    }
};

CORVANE_TEST_MAIN(tst_number_control)
#include "tst_number_control.moc"
