/*
 * Tests the player status and statistic panels: their scaled places and sizes, fitted fonts, shown
 * values, status button wiring, the statistic panel's current player board, translation, and that
 * value labels painting opaquely look like see-through ones. The helpers find children by object
 * name, scale rectangles field by field, and turn grabs into RGB32 images so that panels compare
 * pixel by pixel. The players_control singleton is shared by every test, so init resets it before
 * each one. panel_window sets a panel over a patterned backdrop, where a label drawn one pixel off
 * or blended wrongly shows up in a screen grab.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"
#include "game/players_control.h"
#include "game/table_geometry.h"
#include "mainwindow/player_panels.h"
#include "mainwindow/status_button.h"

namespace {

using namespace general_player;
using namespace player_panel_layout;

// Scales x, y, width and height each on its own, so the right edge follows from the scaled width
// rather than from scaling the old right edge. By the rows of places_and_sizes_data, a width of
// 548 at f = 0.1 becomes 493.
QRect scaled(const QRect &r, double f)
{
    using table_geometry::scaled;
    // The using-declaration above makes this name mean table_geometry's scaled for single values;
    // without it, lookup would find only this QRect overload.
    return QRect(scaled(r.x(), f), scaled(r.y(), f), scaled(r.width(), f), scaled(r.height(), f));
}

QLabel *label(const QWidget &panel, const QString &name)
{
    return corvane_test::find<QLabel>(&panel, name);
}

// Object names count players from one, so player 0 is "PB_status_1".
status_button *button(const QWidget &panel, int player)
{
    return corvane_test::find<status_button>(&panel, QStringLiteral("PB_status_%1").arg(player + 1));
}

// QWidget::grab renders the panel off screen, without showing it. Converting to one format lets
// two grabs compare by their pixels.
QImage painted(QWidget &panel)
{
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Builds a statistics record from its six fields; the won and lost counts are int, while the
// others are qint64.
player_statistic_info record(qint64 coups, qint64 start, qint64 last_stake, qint64 last_credit, int won, int lost)
{
    player_statistic_info r;
    r.coups = coups;
    r.start_credit = start;
    r.last_stake = last_stake;
    r.last_credit = last_credit;
    r.won_coups = won;
    r.lost_coups = lost;
    return r;
}

// Gives the texts in the order start capital, last stake, win so far, coups, won, lost; the
// expected lists in the tests follow this order.
QStringList shown_values(const player_statistik_widget &panel)
{
    QStringList values;
    for (const char *name : {"LB_start_capital", "LB_last_stake", "LB_win_so_far", "LB_coups", "LB_won_coups",
                             "LB_lost_coups"})
        values << label(panel, QLatin1String(name))->text();
    return values;
}

// Stands for the table beneath a panel: every pixel differs from its neighbours.
class backdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Repaints the whole widget on every paint event, whatever region the event names. Each
    // channel is (x*7, y*13, x*y) mod 256, so neighbouring pixels differ.
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
        QPainter(this).drawImage(0, 0, image);
    }
};

// A window with a panel over a backdrop, as the main window holds them.
struct panel_window
{
    // The backdrop fills the whole window under the panel. The panel sits at (9, 7), so an offset
    // that ignores the panel's own position gives a different screen grab.
    panel_window(bool statistic, double scale)
    {
        top.resize(700, 260);
        new backdrop(&top);
        // The backdrop created just above is the only backdrop child of top, so findChild returns
        // it.
        top.findChild<backdrop *>()->setGeometry(top.rect());
        if (statistic)
            panel = new player_statistik_widget(&top, scale);
        else
            panel = new player_status_widget(&top, scale);
        panel->move(9, 7);
        panel->adjustSize();
    }
    // findChildren searches recursively by default, so labels nested below direct children are
    // included too.
    QList<QLabel *> labels() const { return panel->findChildren<QLabel *>(); }
    QImage on_screen() const
    {
        // Grabs what the screen actually shows, including the result of partial repaints, unlike
        // QWidget::grab. The window must be shown and exposed before this is called.
        return QGuiApplication::primaryScreen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QWidget top;
    QWidget *panel = nullptr;
};

} // namespace

// players is the process-wide singleton, so a change one test makes to player states or replay
// stays in place unless init resets it.
class tst_player_panels : public QObject
{
    Q_OBJECT

    players_control *players = Singleton<players_control>::instance();

private slots:
    // Qt Test calls init before each test function. It puts every player back into state 2 without
    // replay, so earlier tests leave no trace.
    void init()
    {
        players->init();
        for (int p = 0; p < player_count; ++p) {
            players->set_player_state(player_names(p), 2);
            players->set_player_replay(player_names(p), false);
        }
    }

    // f is the scale factor, with 0.0 meaning unscaled. Each row gives the expected grab sizes of
    // the two boards.
    void places_and_sizes_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<QSize>("status_board");
        QTest::addColumn<QSize>("statistic_board");
        QTest::newRow("unscaled") << 0.0 << QSize(548, 160) << QSize(440, 160);
        QTest::newRow("0.1") << 0.1 << QSize(493, 144) << QSize(396, 144);
        QTest::newRow("0.3") << 0.3 << QSize(383, 112) << QSize(308, 112);
    }

    // Every place and size shrinks by v - f v, truncated; the boards keep
    // their proportions; an eight-digit amount fits its field at every scale.
    void places_and_sizes()
    {
        QFETCH(double, f);
        QFETCH(QSize, status_board);
        QFETCH(QSize, statistic_board);
        player_status_widget status(nullptr, f);
        player_statistik_widget statistic(nullptr, f);
        // Both panels are top-level here; each is resized to its scaled nominal size before the
        // grab size is checked.
        status.resize(scaled(QRect(QPoint(), status_size), f).size());
        statistic.resize(scaled(QRect(QPoint(), statistic_size), f).size());
        QCOMPARE(status.grab().size(), status_board);
        QCOMPARE(statistic.grab().size(), statistic_board);

        QVector<QWidget *> amounts;
        for (int p = 0; p < player_count; ++p) {
            // The status fields are 100 by 30 before scaling, at the player's column x, in rows at
            // y 52 (button), 88 (credit) and 124 (seeded).
            QCOMPARE(button(status, p)->geometry(), scaled(QRect(status_column_x[p], 52, 100, 30), f));
            QVERIFY(button(status, p)->isFlat());
            QCOMPARE(label(status, QStringLiteral("LB_credit_%1").arg(p + 1))->geometry(),
                     scaled(QRect(status_column_x[p], 88, 100, 30), f));
            QCOMPARE(label(status, QStringLiteral("LB_seeded_%1").arg(p + 1))->geometry(),
                     scaled(QRect(status_column_x[p], 124, 100, 30), f));
            amounts << button(status, p) << label(status, QStringLiteral("LB_credit_%1").arg(p + 1))
                    << label(status, QStringLiteral("LB_seeded_%1").arg(p + 1));
        }
        const char *const names[6] = {"LB_start_capital", "LB_last_stake", "LB_win_so_far",
                                      "LB_coups",         "LB_won_coups",  "LB_lost_coups"};
        for (int i = 0; i < 6; ++i) {
            QLabel *value = label(statistic, QLatin1String(names[i]));
            // The first three values sit in the column at x 116 and the last three at x 332; row_y
            // is indexed by i % 3, so start capital and coups share a row.
            QCOMPARE(value->geometry(), scaled(QRect(i < 3 ? 116 : 332, row_y[i % 3], 100, 30), f));
            QCOMPARE(value->alignment(), Qt::AlignCenter);
            amounts << value;
        }
        // Each amount field, at its own font, must fit eight nines in its width, and its font must
        // stay above 1 point.
        for (QWidget *w : amounts) {
            const int width = QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("99999999"));
            QVERIFY2(width <= w->width(), qPrintable(w->objectName()));
            QVERIFY2(w->font().pointSize() > 1, qPrintable(w->objectName()));
        }
        // The caption font, also used for the hot and cold display, fits 13 digits into 93 (scaled).
        QVERIFY(QFontMetrics(statistic.fitted_number_font()).horizontalAdvance(QLatin1String(caption_fit_text))
                <= table_geometry::scaled(93, f));
        corvane_test::keep_grab(painted(status), QStringLiteral("status_panel_%1").arg(f));
        corvane_test::keep_grab(painted(statistic), QStringLiteral("statistic_panel_%1").arg(f));
    }

    void fitted_font_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("weight");
        QTest::newRow("roomy") << 1000 << 50;
        QTest::newRow("header") << 93 << 63;
        QTest::newRow("scaled caption") << 65 << 0;
        // A width of 1 fits no size at all, so it tests the 1-point floor.
        QTest::newRow("too narrow for any size") << 1 << 50;
    }

    // The largest size from 20 points down that fits, but never below 1 point.
    void fitted_font()
    {
        QFETCH(int, width);
        QFETCH(int, weight);
        const QString text = QStringLiteral("0000000100000");
        const QFont font = player_status_widget::fitted_font(text, width, weight);
        QCOMPARE(font.weight(), weight);
        QVERIFY(font.pointSize() >= 1 && font.pointSize() <= 20);
        // At 1 point the text may still overflow, because that is the floor, so the fit is checked
        // only above it.
        if (font.pointSize() > 1)
            QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= width);
        // Below the 20-point cap, one point more must overflow, so the chosen size is the largest
        // that fits.
        if (font.pointSize() < 20) {
            QFont larger = font;
            larger.setPointSize(font.pointSize() + 1);
            QVERIFY(QFontMetrics(larger).horizontalAdvance(text) > width);
        }
        // Both panel classes must pick the same font for the same text, width and weight.
        QCOMPARE(player_statistik_widget::fitted_font(text, width, weight), font);
    }

    void status_panel_values()
    {
        player_status_widget status(nullptr, 0.0);
        // 12345678901 does not fit in 32 bits; all of its digits must still show.
        status.set_player_credit(SP3, 12345678901LL);   // beyond 32 bits
        status.set_player_seeded(SP3, 25);
        QCOMPARE(label(status, QStringLiteral("LB_credit_3"))->text(), QStringLiteral("12345678901"));
        QCOMPARE(label(status, QStringLiteral("LB_seeded_3"))->text(), QStringLiteral("25"));
        // No player: nothing changes.
        status.set_player_credit(NO_PLAYER, 7);
        status.set_player_seeded(NO_PLAYER, 7);
        status.set_player_status(NO_PLAYER, 0);
        status.set_player_status_values(NO_PLAYER, 7);
        // After the calls with NO_PLAYER, no credit label shows 7 and no button's blink timer is
        // running.
        for (int p = 0; p < player_count; ++p) {
            QVERIFY(label(status, QStringLiteral("LB_credit_%1").arg(p + 1))->text() != QLatin1String("7"));
            QCOMPARE(corvane_test::find<QTimer>(button(status, p), QStringLiteral("blink_timer"))->isActive(), false);
        }
        status.set_player_status(SP2, 1);
        QCOMPARE(button(status, 1)->text(), QStringLiteral("System"));
    }

    // The value labels lie on opaque parts of the boards and paint that part
    // themselves, so that a new value repaints the label alone. The window
    // looks as one whose labels are see-through (drawn over board and table
    // as before): after new values, when only the labels repaint, and afresh.
    void labels_on_the_board_paint_as_before_data()
    {
        QTest::addColumn<bool>("statistic");
        QTest::addColumn<double>("scale");
        QTest::newRow("status") << false << 0.0;
        QTest::newRow("status, smaller") << false << 0.3;
        QTest::newRow("statistic") << true << 0.0;
        QTest::newRow("statistic, smaller") << true << 0.3;
    }

    void labels_on_the_board_paint_as_before()
    {
        QFETCH(bool, statistic);
        QFETCH(double, scale);
        panel_window tested(statistic, scale);
        panel_window before(statistic, scale);
        // The tested panel's labels must paint opaquely, while the comparison panel's labels have
        // the attribute cleared, so they paint see-through over the board and the backdrop.
        for (QLabel *label : tested.labels())
            QVERIFY2(label->testAttribute(Qt::WA_OpaquePaintEvent), qPrintable(label->objectName()));
        for (QLabel *label : before.labels())
            label->setAttribute(Qt::WA_OpaquePaintEvent, false);
        for (panel_window *window : {&tested, &before}) {
            window->top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window->top));
            QCoreApplication::processEvents();
        }
        // New values, values shown before (painted from the pixels kept of
        // them), the same value for every player, and for the statistic
        // panel another player's board and back.
        for (int round = 0; round < 4; ++round) {
            // round % 2 alternates the values, so rounds 2 and 3 bring back values shown before.
            // Round 2 also gives every player 1234, and for the statistic panel it switches to
            // SP2; round 3 switches back to SP1.
            for (panel_window *window : {&tested, &before}) {
                if (statistic) {
                    auto *panel = static_cast<player_statistik_widget *>(window->panel);
                    if (round == 2)
                        panel->set_current_player(SP2);
                    if (round == 3)
                        panel->set_current_player(SP1);
                    panel->set_player_values(SP1, record(120, 2000, 35 + round % 2, 1777, 50, 70), 130);
                    panel->update_cup_counter(131 + round % 2);
                } else {
                    auto *panel = static_cast<player_status_widget *>(window->panel);
                    for (int p = 0; p < player_count; ++p) {
                        panel->set_player_credit(player_names(p), round == 2 ? 1234 : 1000 + 333 * p + round % 2);
                        panel->set_player_seeded(player_names(p), 5 * p + round % 2);
                    }
                }
                QCoreApplication::processEvents();
            }
            // The screen grab shows the result of the partial repaints. QWidget::grab renders the
            // whole window afresh, so both ways of painting are checked.
            QCOMPARE(tested.on_screen(), before.on_screen());
            QCOMPARE(tested.top.grab().toImage(), before.top.grab().toImage());
        }
    }

    // The buttons learn their player and state, and their signals come out of the panel.
    void status_buttons_are_connected()
    {
        // SP4 is put into state 1 and SP2 is selected before the panel is built; the panel's
        // button texts must reflect this, and player 1 stays in init's state 2.
        players->set_player_state(SP4, 1);
        players->select_player(SP2);
        player_status_widget status(nullptr, 0.1);
        status.connect_status_buttons();
        QCOMPARE(button(status, 1)->text(), QStringLiteral("Aktiv"));
        QCOMPARE(button(status, 3)->text(), QStringLiteral("System"));
        QCOMPARE(button(status, 0)->text(), QString());

        QSignalSpy finished(&status, &player_status_widget::count_finished);
        QSignalSpy credits(&status, &player_status_widget::addCredit_to_player);
        QSignalSpy replay(&status, &player_status_widget::checkStatusReplay);
        // After 15 is set for SP3, eleven blink changes run and then fifteen credit moves. Each
        // move emits addCredit_to_player for SP3, and count_finished fires once, with 15 as its
        // second argument.
        status.set_player_status_values(SP3, 15);
        for (int i = 0; i < 11; ++i)
            button(status, 2)->blink_display_change();
        for (int i = 0; i < 15; ++i)
            button(status, 2)->move_credit_to_score();
        QCOMPARE(credits.size(), 15);
        QCOMPARE(credits.at(0).at(0).value<player_names>(), SP3);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toLongLong(), 15LL);
        // Clicking player 1's button emits checkStatusReplay once and leaves SP1 marked for replay
        // in the singleton.
        QTest::mouseClick(button(status, 0), Qt::LeftButton);
        QCOMPARE(replay.size(), 1);
        QVERIFY(players->get_player_replay(SP1));

        // Stop ends every animation without moving more credit.
        status.set_player_status_values(SP1, 500);
        status.set_player_status_values(SP2, 500);
        status.stop_animations();
        for (int p = 0; p < player_count; ++p)
            QVERIFY(!corvane_test::find<QTimer>(button(status, p), QStringLiteral("blink_timer"))->isActive());
        // After the reset, player 1's button style sheet names replay.png, and SP2 keeps its
        // "Aktiv" text.
        status.reset_status_buttons();
        QVERIFY(button(status, 0)->styleSheet().contains(QLatin1String("replay.png")));
        QCOMPARE(button(status, 1)->text(), QStringLiteral("Aktiv"));

        for (int p = 0; p < player_count; ++p) {
            // Player 3 gets 99999999, eight digits, so the kept grab shows the widest amount.
            status.set_player_credit(player_names(p), p == 2 ? 99999999 : 2000 - 100 * p);
            status.set_player_seeded(player_names(p), 10 * p);
        }
        status.set_player_status_values(SP3, 3600);
        status.resize(scaled(QRect(QPoint(), status_size), 0.1).size());
        corvane_test::keep_grab(painted(status), QStringLiteral("status_panel_playing"));
    }

    void statistic_panel_shows_the_current_player()
    {
        player_statistik_widget statistic(nullptr, 0.0);
        statistic.resize(statistic_size);
        QCOMPARE(statistic.get_current_player(), 0);
        QCOMPARE(shown_values(statistic), (QStringList{"0", "0", "0", "0", "0", "0"}));

        // Before a player's first coup there is no win yet, whatever the start capital.
        statistic.set_player_values(SP1, record(0, 2000, 0, 0, 0, 0), 0);
        // The win stays 0 before the first coup, even though the start capital is 2000.
        QCOMPARE(shown_values(statistic), (QStringList{"2000", "0", "0", "0", "0", "0"}));
        const QImage board_1 = painted(statistic);
        // Values for SP3 change neither the texts nor the pixels while SP1 is shown.
        statistic.set_player_values(SP3, record(12, 3000, 40, 3350, 5, 7), 12);
        QCOMPARE(shown_values(statistic).at(0), QStringLiteral("2000"));   // player 3 is not shown
        QCOMPARE(painted(statistic), board_1);

        statistic.set_current_player(SP3);
        QCOMPARE(statistic.get_current_player(), 2);
        // The win so far is last credit minus start capital: 3350 - 3000 = 350.
        QCOMPARE(shown_values(statistic), (QStringList{"3000", "40", "350", "12", "5", "7"}));
        // Player 3's board, header included.
        const QImage board_3 = painted(statistic);
        const QImage picture_3 =
            QImage(statistic_picture(2)).convertToFormat(QImage::Format_RGB32);
        // At a spot with no text, the board must match player index 2's picture and differ from
        // player 1's board.
        const QPoint plain(300, 20);   // a spot of the board without text or field
        QCOMPARE(board_3.pixel(plain), picture_3.pixel(plain));
        QVERIFY(board_3.pixel(plain) != board_1.pixel(plain));
        const QRect header(8, 8, 100, 36);
        QVERIFY(board_3.copy(header) != board_1.copy(header));
        corvane_test::keep_grab(board_3, QStringLiteral("statistic_panel_player_3"));

        // The coup counter follows the statistics whoever is shown.
        statistic.update_cup_counter(13);
        // update_cup_counter sets the coups label whoever is shown, and switching back to SP1
        // keeps 13.
        QCOMPARE(label(statistic, QStringLiteral("LB_coups"))->text(), QStringLiteral("13"));
        statistic.set_current_player(SP1);
        QCOMPARE(label(statistic, QStringLiteral("LB_coups"))->text(), QStringLiteral("13"));
        QCOMPARE(painted(statistic).pixel(plain), board_1.pixel(plain));
    }

    // "No player" is shown as player 1.
    void statistic_panel_takes_no_player_as_the_first()
    {
        player_statistik_widget statistic(nullptr, 0.0);
        statistic.set_current_player(SP2);
        statistic.set_current_player(NO_PLAYER);
        QCOMPARE(statistic.get_current_player(), 0);
        statistic.set_player_values(NO_PLAYER, record(3, 100, 5, 90, 1, 2), 3);
        // NO_PLAYER counts as player 1: the win is 90 - 100 = -10.
        QCOMPARE(shown_values(statistic), (QStringList{"100", "5", "-10", "3", "1", "2"}));
    }

    void texts_are_translated()
    {
        // The test needs the English translation to be loaded, or the grabs and the translated
        // caption would show the untranslated texts.
        english_translation english;
        QVERIFY(english.loaded());
        player_status_widget status(nullptr, 0.0);
        player_statistik_widget statistic(nullptr, 0.0);
        status.resize(status_size);
        statistic.resize(statistic_size);
        statistic.set_current_player(SP4);
        corvane_test::keep_grab(painted(status), QStringLiteral("status_panel_english"));
        corvane_test::keep_grab(painted(statistic), QStringLiteral("statistic_panel_english_player_4"));
        QCOMPARE(QCoreApplication::translate("player_panels", "Gewinn bisher"), QStringLiteral("Win so far"));
    }
};

CORVANE_TEST_MAIN(tst_player_panels)
#include "tst_player_panels.moc"
