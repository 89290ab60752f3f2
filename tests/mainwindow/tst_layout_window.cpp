/*
 * Tests layout_Window, which rescales the main window's form by a factor and draws overlays on the
 * table. It also tests the picture read-ahead functions. table_view builds the form, the betting
 * time bar and the layout. It sets the table form in the setting and number_collection singletons
 * beforehand, and cleanup resets both after every test function. The tests check geometries and
 * fonts after scaling and restoring, and the selection overlay with its two-second display timer.
 * Further tests cover the hit mark with its blink timer and mouse presses passing through the
 * overlays. The read-ahead tests check read_picture_ahead, read_picture, pictures_left_unread and
 * drop_pictures_read_ahead against what QPixmap reads and files in QPixmapCache.
 */
#include <memory>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTimer>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "mainwindow/layout_window.h"
#include "mainwindow/scaled_table_picture.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"
#include "ui_MainWindow.h"

namespace {

using J = jetons;

// The main window's form with the betting time bar where the main window puts
// it, and the scaler built on them.
struct table_view
{
    // Declared first, so it is destroyed last; the layout and the form's widgets go before it.
    QMainWindow window;
    Ui_MainWindow ui;
    // A child of the window, so the window deletes it.
    StatusProgressBar *bar;
    // Declared after the window and the form, so it is destroyed before the widgets it was given.
    std::unique_ptr<layout_Window> layout;

    explicit table_view(int table_form = 0)
    {
        // The form is set before the layout is built, because the layout picks the table's picture
        // when it is constructed (form 1 shows the American table right away).
        Singleton<setting>::instance()->set_table_form(table_form);
        Singleton<number_collection>::instance()->set_table_form(table_form);
        ui.setupUi(&window);
        bar = new StatusProgressBar(&window);
        // The bar's y is 762 plus the menu bar's height; restored, with a height of 31, that gives
        // the 793 the scaling data expects.
        bar->setGeometry(950, 762 + ui.menuBar->height(), 511, 31);
        layout = std::make_unique<layout_Window>(&window, &ui, bar);
    }

    // Factor 0 restores the form's own geometry; any other factor scales it down from there.
    void scale(double f)
    {
        layout->set_scale_factor(f);
        if (f == 0.0)
            layout->reset_layout();
        else
            layout->modify_layout_based_on_scale();
    }

    // Finds one of the layout's timers by object name, such as "display_timer" or "blink_timer".
    QTimer *timer(const char *name) const { return corvane_test::find<QTimer>(layout.get(), QLatin1String(name)); }
};

// Every geometry, font and picture size of the table view, to compare layouts.
QStringList snapshot(const table_view &view)
{
    // One line for each direct child of the central widget and for the bar: name, geometry, font
    // size and any picture size. A last line holds the menu bar's font, minimum height and style
    // sheet.
    QStringList lines;
    const auto describe = [&lines](const QWidget *w) {
        const QRect g = w->geometry();
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6pt").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width())
                     .arg(g.height()).arg(w->font().pointSizeF());
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            const QSize picture = label->pixmap(Qt::ReturnByValue).size();
            if (!picture.isEmpty())
                lines.last() += QStringLiteral(" picture %1x%2").arg(picture.width()).arg(picture.height());
        }
    };
    // Only direct children are listed, so widgets nested inside them are not compared.
    for (const QWidget *w : view.ui.centralWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        describe(w);
    describe(view.bar);
    lines << QStringLiteral("menu bar %1pt min %2 '%3'")
                 .arg(view.ui.menuBar->font().pointSize())
                 .arg(view.ui.menuBar->minimumHeight())
                 .arg(view.ui.menuBar->styleSheet());
    return lines;
}

QImage image_of(const QPixmap &pixmap)
{
    // Both sides go to ARGB32 so that images compare equal by pixels, whatever format each pixmap
    // held.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The label shows the picture, scaled to the label's size.
bool shows(const QLabel *label, const QString &resource)
{
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    // A label whose picture was not resized to it fails at once.
    if (shown.size() != label->size())
        return false;
    const QPixmap picture(resource);
    // A picture already at the label's size is compared unscaled; otherwise it is scaled smoothly
    // to the exact size, ignoring aspect.
    const QPixmap expected = picture.size() == label->size()
                                 ? picture
                                 : picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image_of(shown) == image_of(expected);
}

} // namespace

class tst_layout_window : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Every test starts from the French form without the classic dolly, whichever one ran
        // before.
        Singleton<setting>::instance()->set_table_form(0);
        Singleton<setting>::instance()->set_classic_dolly(false);
        Singleton<number_collection>::instance()->set_table_form(0);
    }

    void scaling_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<int>("menu_font");
        QTest::addColumn<int>("menu_height");
        QTest::addColumn<int>("button_font");
        QTest::addColumn<QRect>("wheel");
        QTest::addColumn<QRect>("status_panel");
        QTest::addColumn<QRect>("statistic_panel");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("table");
        QTest::addColumn<QRect>("last_number");   // LB_ND_DA_N_1: v - round(v f), not truncated
        QTest::addColumn<QRect>("bar");
        // Restored: the menu bar is 31 high, so the bar sits at y 762 + 31.
        QTest::newRow("restored") << 0.0 << 9 << 31 << 8 << QRect(1030, 351, 401, 401) << QRect(22, 61, 548, 160)
                                  << QRect(610, 61, 440, 160) << QSize(1484, 861) << QSize(1484, 800)
                                  << QRect(1421, 35, 40, 25) << QRect(950, 793, 511, 31);
        // Scaled sides are v − round(v f). At 0.1 the wheel's 401 becomes 401 − round(40.1) = 361,
        // and the last number's height 25 becomes 25 − round(2.5) = 22.
        QTest::newRow("0.1") << 0.1 << 8 << 28 << 8 << QRect(929, 318, 361, 361) << QRect(22, 57, 493, 144)
                             << QRect(551, 57, 396, 144) << QSize(1336, 780) << QSize(1335, 720)
                             << QRect(1279, 31, 36, 22) << QRect(857, 716, 460, 28);
        QTest::newRow("0.2") << 0.2 << 7 << 25 << 7 << QRect(826, 283, 321, 321) << QRect(20, 51, 438, 128)
                             << QRect(490, 51, 352, 128) << QSize(1187, 699) << QSize(1187, 640)
                             << QRect(1137, 28, 32, 20) << QRect(762, 636, 409, 25);
        QTest::newRow("0.3") << 0.3 << 6 << 22 << 7 << QRect(723, 248, 281, 281) << QRect(17, 45, 384, 112)
                             << QRect(429, 45, 308, 112) << QSize(1039, 618) << QSize(1038, 560)
                             << QRect(995, 24, 28, 17) << QRect(667, 557, 358, 22);
    }

    void scaling()
    {
        QFETCH(double, f);
        QFETCH(int, menu_font);
        QFETCH(int, menu_height);
        QFETCH(int, button_font);
        QFETCH(QRect, wheel);
        QFETCH(QRect, status_panel);
        QFETCH(QRect, statistic_panel);
        QFETCH(QSize, window);
        QFETCH(QSize, table);
        QFETCH(QRect, last_number);
        QFETCH(QRect, bar);
        table_view view;
        view.scale(0.3);   // restoring starts from a scaled view
        // The spies are attached after the first scaling, so they record only the scaling under
        // test.
        QSignalSpy wheels(view.layout.get(), &layout_Window::recreate_wheel);
        QSignalSpy status(view.layout.get(), &layout_Window::recreate_player_status_table);
        QSignalSpy statistic(view.layout.get(), &layout_Window::recreate_player_statistik_table);
        QSignalSpy size(view.layout.get(), &layout_Window::set_main_window_size);
        view.scale(f);

        QCOMPARE(view.ui.menuBar->font().pointSize(), menu_font);
        QCOMPARE(view.ui.menuBar->minimumHeight(), menu_height);
        // Restoring clears the style sheet; a scaled menu bar carries its font size and family in
        // it.
        QCOMPARE(view.ui.menuBar->styleSheet(),
                 f == 0.0 ? QString()
                          : QStringLiteral("font: %1pt \"%2\";").arg(menu_font).arg(view.ui.menuBar->font().family()));
        for (QWidget *button : {view.ui.PB_replay, view.ui.PB_super_short_play, view.ui.PB_clear_jetons})
            QCOMPARE(button->font().pointSize(), button_font);
        // One scaling rebuilds the wheel exactly once, with its rect and the factor.
        QCOMPARE(wheels.size(), 1);
        QCOMPARE(wheels.at(0).at(0).toRect(), wheel);
        QCOMPARE(wheels.at(0).at(1).toDouble(), f);
        QCOMPARE(status.at(0).at(0).toRect(), status_panel);
        QCOMPARE(statistic.at(0).at(0).toRect(), statistic_panel);
        QCOMPARE(statistic.at(0).at(1).toDouble(), f);
        QCOMPARE(size.size(), 1);
        // The window size comes as two int arguments, width then height.
        QCOMPARE(QSize(size.at(0).at(0).toInt(), size.at(0).at(1).toInt()), window);
        QCOMPARE(view.ui.LA_Table->geometry(), QRect(QPoint(0, 0), table));
        QCOMPARE(view.ui.LA_Table->pixmap(Qt::ReturnByValue).size(), table);
        QCOMPARE(view.ui.LB_ND_DA_N_1->geometry(), last_number);
        QCOMPARE(view.bar->geometry(), bar);
        // Selected-number and load-file labels move but keep their size.
        QCOMPARE(view.ui.LB_actual_load_file->size(), QSize(401, 20));
        QCOMPARE(view.ui.LB_actual_load_file->pos(),
                 QPoint(layout_Window::scaled(950, f), layout_Window::scaled(260, f)));
        // The chips and click points of the table follow the menu bar's height.
        number_collection reference;
        reference.build_jeton_geometry(menu_height);
        QCOMPARE(Singleton<number_collection>::instance()->get_jeton_position(0, J::PL17),
                 reference.get_jeton_position(0, J::PL17));
    }

    // The form's geometry comes back exactly, also after the shown window's
    // menu bar has shrunk with the scaled layout.
    void restoring_gives_the_form_back()
    {
        table_view view;
        // The form's own layout, recorded before the window is shown or scaled.
        const QStringList form = snapshot(view);
        view.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view.window));
        view.scale(0.3);
        // The shown window's menu bar takes its new height only after layout events, so the check
        // is retried until it drops below 31.
        QTRY_VERIFY(view.ui.menuBar->height() < 31);
        QSignalSpy wheels(view.layout.get(), &layout_Window::recreate_wheel);
        view.scale(0.0);
        QCOMPARE(snapshot(view), form);
        // The wheel's y is the form's 320 plus the full 31 of the restored menu bar, not the
        // shrunk height.
        QCOMPARE(wheels.at(0).at(0).toRect(), QRect(1030, 320 + 31, 401, 401));
    }

    void rescaling_twice_gives_the_same_layout()
    {
        table_view view;
        // Scaling the same factor twice must not compound: the result equals a single scaling, as
        // in the 0.2 scaling row.
        view.scale(0.2);
        const QStringList once = snapshot(view);
        QSignalSpy wheels(view.layout.get(), &layout_Window::recreate_wheel);
        view.scale(0.2);
        QCOMPARE(snapshot(view), once);
        QCOMPARE(wheels.at(0).at(0).toRect(), QRect(826, 283, 321, 321));
    }

    void the_american_table_gets_its_picture()
    {
        table_view view(1);
        // Form 1 loads the American table picture unscaled at construction.
        QCOMPARE(image_of(view.ui.LA_Table->pixmap(Qt::ReturnByValue)), QImage(QLatin1String(table_geometry::table_picture(table_geometry::american_table, false)))
                                                            .convertToFormat(QImage::Format_ARGB32));
        view.scale(0.1);
        // At 0.1 the hot and cold frame is scaled to its label's new size.
        QVERIFY(shows(view.ui.LB_hot_cold_png, QLatin1String(layout_Window::hot_cold_picture)));
        QCOMPARE(view.ui.LB_hot_cold_png->pos(), QPoint(957, 26));
    }

    // Moving over the table: each new bet is highlighted for two seconds;
    // the same bet again draws nothing and leaves the timer alone.
    void selection_follows_the_bet()
    {
        table_view view;
        QLabel *overlay = view.ui.LB_sel_label;
        // The test checks and stops this timer directly, so the two seconds never pass.
        QTimer *display = view.timer("display_timer");
        QVERIFY(display->isSingleShot());

        // A plein on 17 places the plein picture over the number's field.
        view.layout->draw_selection_based_on_jeton_type(J::PL17);
        QVERIFY(!overlay->isHidden());
        QCOMPARE(overlay->geometry(), QRect(464, 397, 63, 97));
        QVERIFY(shows(overlay, QStringLiteral(":/selection/grafik/selection/plein.png")));
        QVERIFY(display->isActive());
        QCOMPARE(display->interval(), 2000);

        // The timeout hides the overlay but the layout still remembers the bet.
        view.layout->display_timer_timeout();
        QVERIFY(overlay->isHidden());
        view.layout->draw_selection_based_on_jeton_type(J::PL17);
        QVERIFY(overlay->isHidden());
        QVERIFY(display->isActive());   // still the first two seconds
        display->stop();
        view.layout->draw_selection_based_on_jeton_type(J::PL17);
        QVERIFY(!display->isActive());

        // A different bet is shown at once and starts the timer again.
        view.layout->draw_selection_based_on_jeton_type(J::CH01);
        QVERIFY(!overlay->isHidden());
        QCOMPARE(overlay->pos(), QPoint(table_geometry::column_left(0), table_geometry::grid_top));
        QVERIFY(shows(overlay, QStringLiteral(":/selection/grafik/selection/cheval_1.png")));
        QVERIFY(display->isActive());

        // Back to the first bet: drawn again.
        view.layout->display_timer_timeout();
        // The remembered bet is now CH01, so PL17 counts as new and is drawn again.
        view.layout->draw_selection_based_on_jeton_type(J::PL17);
        QVERIFY(!overlay->isHidden());
        QCOMPARE(overlay->pos(), QPoint(464, 397));
    }

    void bets_without_a_picture_draw_nothing_data()
    {
        QTest::addColumn<int>("bet");
        // Each row's bet has no picture; the overlay must stay hidden and the display timer must
        // not start.
        QTest::newRow("prison chip") << int(J::PRIS_EC01);
        QTest::newRow("00 on the French table") << int(J::PL37);
        QTest::newRow("no bet") << int(J::NO_JETON);
        QTest::newRow("end mark") << int(J::LAST_JN);
    }

    void bets_without_a_picture_draw_nothing()
    {
        QFETCH(int, bet);
        table_view view;
        view.ui.LB_sel_label->hide();
        view.layout->draw_selection_based_on_jeton_type(J::jeton_names(bet));
        QVERIFY(view.ui.LB_sel_label->isHidden());
        QVERIFY(!view.timer("display_timer")->isActive());
    }

    void series_pictures_data()
    {
        QTest::addColumn<int>("bet");
        QTest::addColumn<QString>("picture");
        // Final and neighbour bets have no series picture and must draw nothing.
        QTest::newRow("GS") << int(J::GS) << "grosseSerie";
        QTest::newRow("KS") << int(J::KS) << "kleineSerie";
        QTest::newRow("OR") << int(J::OR) << "orphelins";
        QTest::newRow("OP") << int(J::OP) << "orphelins";
        QTest::newRow("ZS") << int(J::ZS) << "zero_s";
        QTest::newRow("final") << int(J::FI03) << "";
        QTest::newRow("neighbours") << int(J::ZN17) << "";
    }

    // The series lie on the number grid with the zero field, scaled with the table.
    void series_pictures()
    {
        QFETCH(int, bet);
        QFETCH(QString, picture);
        table_view view;
        view.scale(0.1);
        QLabel *overlay = view.ui.LB_sel_label;
        overlay->hide();
        // A single bet is drawn and cleared first, so the end of the test can check that the
        // series did not replace it as the remembered bet.
        view.layout->draw_selection_based_on_jeton_type(J::PL05);
        view.layout->display_timer_timeout();
        view.timer("display_timer")->stop();

        view.layout->draw_selection_for_special_jetons(J::ext_jeton_names(bet));
        if (picture.isEmpty()) {
            QVERIFY(overlay->isHidden());
            QVERIFY(!view.timer("display_timer")->isActive());
            return;
        }
        QVERIFY(!overlay->isHidden());
        // Every series picture shares one rect on the table scaled by 0.1.
        QCOMPARE(overlay->geometry(), QRect(81, 271, 730, 260));
        QVERIFY(shows(overlay, QStringLiteral(":/selection/grafik/selection/%1.png").arg(picture)));
        QVERIFY(view.timer("display_timer")->isActive());
        // The last single bet is still remembered: drawing it again does nothing.
        view.layout->display_timer_timeout();
        view.layout->draw_selection_based_on_jeton_type(J::PL05);
        QVERIFY(overlay->isHidden());
    }

    void hit_mark_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<bool>("dolly");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("place");
        // Each case gives two rows with the same place: the plain hit picture, and the dolly
        // picture when the classic dolly is on.
        const auto row = [](const char *name, int number, int form, const char *picture, QPoint place) {
            QTest::newRow(name) << number << form << false << QString::fromLatin1(picture) << place;
            QTest::newRow(qPrintable(name + QStringLiteral(", dolly")))
                << number << form << true << QString::fromLatin1(layout_Window::dolly_picture) << place;
        };
        row("0 French", 0, 0, layout_Window::hit_zero_picture, {838, 301});
        row("0 American", 0, 1, layout_Window::hit_zero_american_picture, {838, 301});
        // 00 is number 37 and exists only on the American table.
        row("00", 37, 1, layout_Window::hit_zero_american_picture, {838, 445});
        row("17", 17, 0, layout_Window::hit_plein_picture, {464, 397});
        row("36 American", 36, 1, layout_Window::hit_plein_picture, {90, 493});
    }

    void hit_mark()
    {
        QFETCH(int, number);
        QFETCH(int, table_form);
        QFETCH(bool, dolly);
        QFETCH(QString, picture);
        QFETCH(QPoint, place);
        table_view view(table_form);
        // The dolly setting is changed after the layout is built, so it is read when the mark is
        // drawn.
        Singleton<setting>::instance()->set_classic_dolly(dolly);
        view.layout->draw_dolly_based_on_jeton_type(number);
        QLabel *mark = view.ui.LB_hit_label;
        QVERIFY(!mark->isHidden());
        QCOMPARE(mark->pos(), place);
        QVERIFY(shows(mark, picture));
        // Above every other widget on the table.
        QCOMPARE(view.ui.centralWidget->children().last(), static_cast<QObject *>(mark));
        QVERIFY(view.timer("blink_timer")->isActive());
    }

    void no_hit_mark_off_the_table()
    {
        table_view view;
        view.ui.LB_hit_label->hide();
        // 37 on the French table and numbers outside the table draw no mark and start no blink.
        for (int number : {37, -1, 38, 99})
            view.layout->draw_dolly_based_on_jeton_type(number);
        QVERIFY(view.ui.LB_hit_label->isHidden());
        QVERIFY(!view.timer("blink_timer")->isActive());
    }

    // Five flashes of 500 ms with four gaps of 250 ms, then hidden for good.
    void hit_mark_flashes_five_times()
    {
        table_view view;
        QTimer *blink = view.timer("blink_timer");
        QVERIFY(blink->isSingleShot());
        view.layout->draw_dolly_based_on_jeton_type(17);
        QStringList phases;
        // At most 20 steps, so a blink that never ends fails the comparison instead of looping.
        // Each step records the phase, stops the timer and runs its timeout by hand.
        for (int step = 0; step < 20 && blink->isActive(); ++step) {
            phases << QStringLiteral("%1 %2").arg(view.ui.LB_hit_label->isHidden() ? "hidden" : "shown")
                          .arg(blink->interval());
            blink->stop();
            view.layout->hit_max_blink_timeout();
        }
        QCOMPARE(phases, (QStringList{"shown 500", "hidden 250", "shown 500", "hidden 250", "shown 500", "hidden 250",
                                      "shown 500", "hidden 250", "shown 500"}));
        QVERIFY(view.ui.LB_hit_label->isHidden());

        // The next coup flashes again from the start.
        view.layout->draw_dolly_based_on_jeton_type(5);
        QVERIFY(!view.ui.LB_hit_label->isHidden());
        QCOMPARE(blink->interval(), 500);
    }

    // The overlays only show: a press on the last number's field reaches the
    // table picture while its mark flashes above it.
    void presses_pass_through_the_overlays()
    {
        table_view view;
        view.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view.window));
        view.layout->draw_dolly_based_on_jeton_type(17);
        view.layout->draw_selection_based_on_jeton_type(J::PL17);
        const QPoint field = view.ui.LB_hit_label->geometry().center();
        // childAt passes over both overlays to the table label, so neither takes the mouse.
        QCOMPARE(view.ui.centralWidget->childAt(field), view.ui.LA_Table);

        // Counts presses and returns false, so the table still handles each one.
        struct press_counter : QObject
        {
            int presses = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::MouseButtonPress)
                    ++presses;
                return false;
            }
        } counter;
        view.ui.LA_Table->installEventFilter(&counter);
        // The click goes to the window handle at the mapped point, so it takes Qt's usual path to
        // the widget under it.
        QTest::mouseClick(view.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          view.ui.centralWidget->mapTo(&view.window, field));
        QCOMPARE(counter.presses, 1);
        corvane_test::keep_grab(view.window.grab().toImage(), QStringLiteral("table_hit_17_selection_17"));
    }

    // For the eye: a selection, a series and a hit mark on both tables.
    void grabs_of_the_overlays()
    {
        for (int form : {0, 1}) {
            // The French pass turns the classic dolly on, so each pass turns it off again first.
            Singleton<setting>::instance()->set_classic_dolly(false);
            table_view view(form);
            view.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view.window));
            view.layout->draw_selection_based_on_jeton_type(J::CA05);
            // The hit on each table is its zero field: 0 on the French table, 00 (37) on the
            // American.
            view.layout->draw_dolly_based_on_jeton_type(form == 0 ? 0 : 37);
            corvane_test::keep_grab(view.ui.centralWidget->grab().toImage(),
                                    QStringLiteral("table_%1_corner_and_hit").arg(form));
            // Only the French table gets the series grabs.
            if (form == 1)
                continue;
            Singleton<setting>::instance()->set_classic_dolly(true);
            for (J::ext_jeton_names series : {J::GS, J::KS, J::OR, J::ZS}) {
                view.layout->draw_selection_for_special_jetons(series);
                view.layout->draw_dolly_based_on_jeton_type(series == J::ZS ? 26 : 8);
                corvane_test::keep_grab(view.ui.centralWidget->grab().toImage(),
                                        QStringLiteral("table_series_%1").arg(int(series)));
            }
            view.scale(0.3);
            view.layout->draw_selection_for_special_jetons(J::OR);
            view.layout->draw_dolly_based_on_jeton_type(17);
            corvane_test::keep_grab(view.ui.centralWidget->grab().toImage(), QStringLiteral("table_0.3_orphelins"));
        }
    }

    // A picture read ahead or left unread is, afterwards, what QPixmap reads
    // and where it files it; while left unread, the toolkit's own read of it
    // finds nothing (else its name in the cache has changed, and the start-up
    // decodes the form's table picture for nothing again).
    void pictures_read_ahead_and_left_unread()
    {
        // Two pictures of the American table, told apart by the flag: one is read ahead, the other
        // is left unread.
        const QString ahead = QLatin1String(table_geometry::table_picture(table_geometry::american_table, true));
        const QString unread = QLatin1String(table_geometry::table_picture(table_geometry::american_table, false));
        const QImage expected_ahead = QImage(ahead).convertToFormat(QImage::Format_ARGB32);
        const QImage expected_unread = QImage(unread).convertToFormat(QImage::Format_ARGB32);
        // The cache is emptied, so neither picture starts out cached.
        QPixmapCache::clear();

        read_picture_ahead(ahead);
        const QPixmap taken = read_picture(ahead);
        QCOMPARE(image_of(taken), expected_ahead);
        // Equal cache keys mean QPixmap(path) found the taken pixmap in the cache and did not
        // decode the file again.
        QCOMPARE(QPixmap(ahead).cacheKey(), taken.cacheKey());

        {
            // While this object lives, reads of the unread picture come back null; the picture
            // read ahead stays in the cache untouched.
            const pictures_left_unread left({unread, ahead});
            QVERIFY(QPixmap(unread).isNull());
            QVERIFY(read_picture(unread).isNull());
            QCOMPARE(QPixmap(ahead).cacheKey(), taken.cacheKey());
        }
        // Once the object is gone, the unread picture reads normally from its file.
        QCOMPARE(image_of(QPixmap(unread)), expected_unread);
        QCOMPARE(QPixmap(ahead).cacheKey(), taken.cacheKey());
        // A read started ahead and never taken is dropped.
        QPixmapCache::clear();
        read_picture_ahead(unread);
        drop_pictures_read_ahead();
        QCOMPARE(image_of(read_picture(unread)), expected_unread);
    }

    void picture_read_ahead_as_from_its_file_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("opaque: a table") << QString::fromLatin1(table_geometry::table_picture(table_geometry::french_table, false));
        QTest::newRow("with alpha: the hot and cold frame") << QString::fromLatin1(layout_Window::hot_cold_picture);
        QTest::newRow("the splash") << QStringLiteral(":/splash/grafik/splash/splash_2023.png");
        QTest::newRow("with alpha: the wheel") << wheelWidget::wheel_picture(table_geometry::french_table);
    }
    // The start-up reads pictures ahead on worker threads, among them ones
    // the form reads as QPixmap(path): the pixmap is the one read from the
    // file, transparency included.
    void picture_read_ahead_as_from_its_file()
    {
        QFETCH(QString, picture);
        QPixmapCache::clear();
        // Read once the ordinary way to get the reference; the cache is then cleared, so the
        // read-ahead cannot reuse this pixmap.
        const QPixmap from_file(picture);
        QVERIFY(!from_file.isNull());
        QPixmapCache::clear();
        read_picture_ahead(picture);
        const QPixmap ahead = read_picture(picture);
        // Alpha and image format must match as well as the pixels, so transparent pictures keep
        // their transparency.
        QCOMPARE(ahead.hasAlphaChannel(), from_file.hasAlphaChannel());
        QCOMPARE(ahead.toImage().format(), from_file.toImage().format());
        QCOMPARE(image_of(ahead), image_of(from_file));
        // The pixmap read ahead is also the one QPixmap(path) finds afterwards.
        QCOMPARE(QPixmap(picture).cacheKey(), ahead.cacheKey());
    }
};

CORVANE_TEST_MAIN(tst_layout_window)
#include "tst_layout_window.moc"
