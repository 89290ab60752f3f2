/*
 * Tests the pattern-history dialog muster_statistic against a statistic_data store. Each case
 * fills its own store and then builds the dialog. It works the dialog's buttons and spin boxes by
 * object name, then checks the legend, the display button's style sheet, the blink timer and grabs
 * of the muster_widget grid. The blink is stepped by invoking its slot by name, so no case waits
 * for the one-second timer. Pixel positions assume the unscaled 10-pixel raster, a lane being one
 * raster wide and each column band ending in a 10-pixel gap.
 */
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <memory>

#include "charts/muster_legend_widget.h"
#include "charts/muster_statistic.h"
#include "charts/muster_widget.h"
#include "common/kept_grabs.h"
#include "common/logged_warnings.h"
#include "common/scripted_dialogs.h"
#include "common/store_feeding.h"
#include "common/test_main.h"
#include "statistics/statistic_data.h"

using corvane_test::find;

namespace {

// The exact sheet the display button carries in the lit phase of its blink; the other phase is an
// empty sheet, so comparisons with QString() test the dark phase.
const QString red_border =
    QStringLiteral("QPushButton {border-color: #fc0109;border-style: outset;border-radius: 3px;border-width: 2px;}");

QString display_style(const muster_statistic &dialog)
{
    return find<QPushButton>(&dialog, QStringLiteral("PB_display_data"))->styleSheet();
}

QTimer *blink_timer(const muster_statistic &dialog)
{
    // findChild with a null name matches any name, so this returns the dialog's first direct
    // QTimer child; timers owned by grandchildren are not searched.
    return dialog.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

void blink_step(muster_statistic &dialog)
{
    // Goes through the meta-object, so the slot must stay invokable under exactly this name; each
    // call flips the border once, as one timer tick would.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "endisable_red_border_load_button"));
}

void click(const muster_statistic &dialog, const QString &name)
{
    // click() emits clicked as a user press does; the option test uses setChecked instead when it
    // wants a change made by the program.
    find<QAbstractButton>(&dialog, name)->click();
}

void display(const muster_statistic &dialog)
{
    click(dialog, QStringLiteral("PB_display_data"));
}

muster_widget *grid_of(const muster_statistic &dialog)
{
    return find<muster_widget>(&dialog, QStringLiteral("WD_pattern_grid"));
}

// Numbers 1 to 36 only, so that every coup has a square.
void feed_without_zeros(statistic_data &store, int coups)
{
    QVector<int> block;
    // Example: i = 0 gives 1, i = 1 gives 8, i = 5 gives 1 + 36 % 36 = 1; the modulus keeps every
    // value in 1 to 36, so no zero ever lacks a square.
    for (int i = 0; i < coups; ++i)
        block << 1 + (i * 7 + i / 5) % 36;
    store.addHistoryBlockToStat(block, true);
    // One colour entry per fed number is what the band arithmetic of the scrolling and cutting
    // tests depends on.
    QCOMPARE(store.get_colour_list(0).size(), coups);
}

} // namespace

class tst_muster_statistic : public QObject
{
    Q_OBJECT

private slots:
    void opens_with_the_first_pair_and_a_blinking_button()
    {
        statistic_data store;
        // A scale fraction of 0.0 keeps the unscaled sizes, including the 10-pixel raster checked
        // in raster_size_follows_the_scale.
        muster_statistic dialog(&store, 0.0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Muster Verlauf"));
        QCOMPARE(dialog.size(), QSize(958, 636));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(find<muster_legend_widget>(&dialog, QStringLiteral("WD_legend_1"))->get_colour(), Qt::darkYellow);
        QCOMPARE(find<QLabel>(&dialog, QStringLiteral("LB_legend_1"))->text(), QStringLiteral("1-18"));
        QCOMPARE(find<muster_legend_widget>(&dialog, QStringLiteral("WD_legend_2"))->get_colour(), Qt::cyan);
        QCOMPARE(find<QLabel>(&dialog, QStringLiteral("LB_legend_2"))->text(), QStringLiteral("19-36"));
        // Only two legend entries start visible, since the first chance shown is a pair.
        QVERIFY(find<QWidget>(&dialog, QStringLiteral("WD_legend_3"))->isHidden());
        QVERIFY(find<QWidget>(&dialog, QStringLiteral("LB_legend_3"))->isHidden());
        QCOMPARE(display_style(dialog), red_border);
        // The timer already runs after construction, before show(), and keeps the button blinking
        // until Display is pressed.
        QVERIFY(blink_timer(dialog) && blink_timer(dialog)->isActive());
        QCOMPARE(blink_timer(dialog)->interval(), 1000);

        dialog.show();
        const QImage grid = grid_of(dialog)->grab().toImage();
        corvane_test::keep_grab(dialog.grab().toImage(), QStringLiteral("muster_statistic_opened"));
        QVERIFY(!grid.isNull());
        // Before Display nothing is drawn: every third pixel in both directions must equal the
        // window colour.
        const QColor background = grid_of(dialog)->palette().color(QPalette::Window);
        for (int y = 0; y < grid.height(); y += 3)
            for (int x = 0; x < grid.width(); x += 3)
                QCOMPARE(grid.pixelColor(x, y), background);
    }

    // Each chance shows its legend; a pair after a three-way chance hides
    // the third entry again.
    void legend_follows_the_chance_data()
    {
        // Colours are Qt::GlobalColor values stored as ints and compared with get_colour() cast to
        // int; a row with two colours expects the third square and label hidden.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QVector<int>>("colours");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("EVEN/ODD") << QStringList{"RB_EC2_EC5"} << QVector<int>{18, 10} << QStringList{"EVEN", "ODD"};
        QTest::newRow("Rot/Schwarz") << QStringList{"RB_EC3_EC4"} << QVector<int>{7, 2}
                                     << QStringList{"Rot", "Schwarz"};
        QTest::newRow("Dutzende") << QStringList{"RB_DZ"} << QVector<int>{18, 10, 13}
                                  << QStringList{"D I", "D II", "D III"};
        QTest::newRow("Kolonnen") << QStringList{"RB_KL"} << QVector<int>{18, 10, 13}
                                  << QStringList{"K I", "K II", "K III"};
        // Two clicks in order: the later pair must hide the third entry that the dozens had shown.
        QTest::newRow("Dutzende, then 1-18/19-36") << QStringList{"RB_DZ", "RB_EC1_EC6"} << QVector<int>{18, 10}
                                                   << QStringList{"1-18", "19-36"};
        QTest::newRow("Kolonnen, then Rot/Schwarz") << QStringList{"RB_KL", "RB_EC3_EC4"} << QVector<int>{7, 2}
                                                    << QStringList{"Rot", "Schwarz"};
    }
    void legend_follows_the_chance()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QVector<int>, colours);
        QFETCH(QStringList, names);
        statistic_data store;
        muster_statistic dialog(&store, 0.0);
        for (const QString &name : clicks)
            click(dialog, name);
        // Each of the three slots is hidden exactly when the row lists fewer colours; only visible
        // slots have their colour and text compared.
        for (int i = 0; i < 3; ++i) {
            auto *square = find<muster_legend_widget>(&dialog, QStringLiteral("WD_legend_%1").arg(i + 1));
            auto *label = find<QLabel>(&dialog, QStringLiteral("LB_legend_%1").arg(i + 1));
            QCOMPARE(square->isHidden(), i >= colours.size());
            QCOMPARE(label->isHidden(), i >= colours.size());
            if (i < colours.size()) {
                QCOMPARE(int(square->get_colour()), colours.at(i));
                QCOMPARE(label->text(), names.at(i));
            }
        }
    }

    // The blink is driven by its timer slot: an option change while it runs
    // keeps the phase, and "Display" removes the border at once, also with
    // no coups.
    void blink_keeps_its_phase_until_display()
    {
        statistic_data store;
        muster_statistic dialog(&store, 0.0);
        QCOMPARE(display_style(dialog), red_border);
        blink_step(dialog);
        QCOMPARE(display_style(dialog), QString());
        // A spin box change and a chance click between two steps must not restart the blink: the
        // next step still brings the border back.
        find<QSpinBox>(&dialog, QStringLiteral("SB_line_space"))->stepUp();
        click(dialog, QStringLiteral("RB_KL"));
        QCOMPARE(display_style(dialog), QString());
        blink_step(dialog);
        QCOMPARE(display_style(dialog), red_border);

        // Display clears the border and stops the timer even though the store holds no coups.
        display(dialog);
        QCOMPARE(display_style(dialog), QString());
        QVERIFY(!blink_timer(dialog)->isActive());
    }

    // After "Display" every option shows the border again at once; changes
    // made by the program do not.
    void an_option_change_after_display_blinks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("blinks");
        for (const char *name : {"RB_EC2_EC5", "RB_EC3_EC4", "RB_DZ", "RB_KL", "RB_horizontal", "CB_grid",
                                 "CB_flat_display", "CB_connector", "SB_raster_size", "SP_colon_row", "SB_line_space"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("RB_vertical after RB_horizontal") << QStringLiteral("RB_vertical") << true;
        QTest::newRow("CB_grid set by the program") << QStringLiteral("!CB_grid") << false;
        QTest::newRow("RB_DZ set by the program") << QStringLiteral("!RB_DZ") << false;
    }
    void an_option_change_after_display_blinks()
    {
        QFETCH(QString, control);
        QFETCH(bool, blinks);
        statistic_data store;
        // The store is fed before the dialog is built, so Display has coups to draw.
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        muster_statistic dialog(&store, 0.0);
        // Clicked before Display, so the later RB_vertical click is a real change of orientation.
        if (control == QLatin1String("RB_vertical"))
            click(dialog, QStringLiteral("RB_horizontal"));
        display(dialog);
        QCOMPARE(display_style(dialog), QString());

        // A leading '!' marks a change by the program: setChecked emits no clicked signal, and
        // those rows expect neither border nor running timer. Spin boxes have no click, so they
        // are stepped up by one step.
        if (control.startsWith(QLatin1Char('!')))
            find<QAbstractButton>(&dialog, control.mid(1))->setChecked(true);
        else if (auto *spin = dialog.findChild<QSpinBox *>(control))
            spin->stepUp();
        else
            click(dialog, control);
        QCOMPARE(display_style(dialog), blinks ? red_border : QString());
        QCOMPARE(blink_timer(dialog)->isActive(), blinks);
    }

    // Each chance's grid shows the store's outcome list in its order, in
    // the lanes of its codes (one lane when flat). The permanence is
    // 5, 20, 20, 0, 32, 15, hand change, 15: the zero has no square.
    void each_chance_shows_the_store_list_data()
    {
        QTest::addColumn<QString>("chance");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QVector<int>>("codes");
        QTest::addColumn<QVector<int>>("lanes");
        // Codes list the six numbered coups in store order; lanes give each square's column inside
        // the single band, 10 pixels a lane.
        QTest::newRow("1-18/19-36") << "RB_EC1_EC6" << false << QVector<int>{18, 10, 10, 10, 18, 18}
                                    << QVector<int>{0, 1, 1, 1, 0, 0};
        QTest::newRow("EVEN/ODD") << "RB_EC2_EC5" << false << QVector<int>{10, 18, 18, 18, 10, 10}
                                  << QVector<int>{1, 0, 0, 0, 1, 1};
        QTest::newRow("Rot/Schwarz") << "RB_EC3_EC4" << false << QVector<int>{7, 2, 2, 7, 2, 2}
                                     << QVector<int>{0, 1, 1, 0, 1, 1};
        QTest::newRow("Dutzende") << "RB_DZ" << false << QVector<int>{18, 10, 10, 13, 10, 10}
                                  << QVector<int>{0, 1, 1, 2, 1, 1};
        // Kolonnen: 5, 20 and 32 leave remainder 2 when divided by 3 and take the middle lane; 15
        // divides by 3 and takes the third.
        QTest::newRow("Kolonnen") << "RB_KL" << false << QVector<int>{10, 10, 10, 10, 13, 13}
                                  << QVector<int>{1, 1, 1, 1, 2, 2};
        QTest::newRow("Dutzende, flat") << "RB_DZ" << true << QVector<int>{18, 10, 10, 13, 10, 10}
                                        << QVector<int>{0, 0, 0, 0, 0, 0};
    }
    void each_chance_shows_the_store_list()
    {
        QFETCH(QString, chance);
        QFETCH(bool, flat);
        QFETCH(QVector<int>, codes);
        QFETCH(QVector<int>, lanes);
        statistic_data store;
        corvane_test::feed_store(store, corvane_test::hand_worked_permanence);
        muster_statistic dialog(&store, 0.0);
        dialog.show();
        click(dialog, chance);
        if (flat)
            click(dialog, QStringLiteral("CB_flat_display"));
        display(dialog);

        muster_widget *grid = grid_of(dialog);
        // Band width is two lanes for the even chances, three for dozens and columns, one when
        // flat, plus the 10-pixel gap. Dozens give 3 × 10 + 10 = 40, so the minimum is 41 × 61,
        // six squares of 10 plus the closing outline.
        const int band = (flat ? 1 : chance.startsWith(QLatin1String("RB_EC")) ? 2 : 3) * 10 + 10;
        QCOMPARE(grid->minimumSize(), QSize(band + 1, 61));
        const QImage image = grid->grab().toImage();
        corvane_test::keep_grab(image, QStringLiteral("muster_statistic_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('_'))));
        // x comes from the lane and y from the coup's place in the one column band, both at the
        // square's centre.
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(image.pixelColor(lanes.at(i) * 10 + 5, i * 10 + 5),
                     QColor(static_cast<Qt::GlobalColor>(codes.at(i))));
        // Where a seventh square would be centred the grid shows the window colour, so neither the
        // zero nor the hand change drew one.
        QCOMPARE(image.pixelColor(5, 65), grid->palette().color(QPalette::Window));
    }

    void raster_size_follows_the_scale_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("raster");
        // The expected rasters equal 10 × (1 − fraction): 0.3 gives 7.
        QTest::newRow("unscaled") << 0.0 << 10;
        QTest::newRow("0.1") << 0.1 << 9;
        QTest::newRow("0.3") << 0.3 << 7;
    }
    void raster_size_follows_the_scale()
    {
        QFETCH(double, fraction);
        QFETCH(int, raster);
        statistic_data store;
        muster_statistic dialog(&store, fraction);
        auto *spin = find<QSpinBox>(&dialog, QStringLiteral("SB_raster_size"));
        QCOMPARE(spin->value(), raster);
        // The spin box range stays 2 to 30 whatever the scale.
        QCOMPARE(spin->minimum(), 2);
        QCOMPARE(spin->maximum(), 30);
    }

    // With the defaults 2,500 coups need 26 column bands, 781 pixels: wider
    // than the view, so a scroll bar leads to the newest band.
    void the_newest_band_is_reached_by_scrolling()
    {
        statistic_data store;
        feed_without_zeros(store, 2500);
        muster_statistic dialog(&store, 0.0);
        dialog.show();
        display(dialog);
        muster_widget *grid = grid_of(dialog);
        // 2,500 / 100 = 25 full bands plus the empty one, each 2 × 10 + 10 = 30 pixels wide: 26 ×
        // 30 + 1 = 781.
        QCOMPARE(grid->minimumWidth(), 781);

        auto *view = find<QScrollArea>(&dialog, QStringLiteral("SA_pattern_grid"));
        // At the dialog's opening size the viewport is 679 wide, less than 781, so a horizontal
        // bar is needed.
        QCOMPARE(view->viewport()->width(), 679);
        QScrollBar *bar = view->horizontalScrollBar();
        QTRY_VERIFY(bar->isVisible());   // once the scroll area has laid the grid out
        // Fully right the viewport spans x 102 to 781, which takes in band 24 at x 720 to 750.
        bar->setValue(bar->maximum());

        // Band 24 holds the coups 2,400 to 2,499 (band 25 is the empty one):
        // its top at the top of the view, its end at the bottom.
        const QList<int> codes = store.get_colour_list(0);
        QScrollBar *down = view->verticalScrollBar();
        // Two passes: the view's top for coups near the band's start, fully down for its last
        // coups. The 1,001-pixel column is taller than the viewport.
        for (const int top : {0, 1}) {
            down->setValue(top == 0 ? 0 : down->maximum());
            const QImage shown = view->viewport()->grab().toImage();
            corvane_test::keep_grab(dialog.grab().toImage(), QStringLiteral("muster_statistic_scrolled_%1").arg(top));
            for (const int coup : top == 0 ? QList<int>{2400, 2401, 2420} : QList<int>{2480, 2498, 2499}) {
                // With two lanes, cyan squares lie in lane 1 and every other code in lane 0.
                const int lane = codes.at(coup) == Qt::cyan ? 1 : 0;
                // mapTo gives viewport coordinates after both scrolls; coup 2,401 in lane 1 sits
                // at grid x 24 × 30 + 10 + 5 = 735, y 15.
                const QPoint centre =
                    grid->mapTo(view->viewport(), QPoint(24 * 30 + lane * 10 + 5, (coup - 2400) * 10 + 5));
                // The centre must fall inside the visible viewport before its colour means
                // anything.
                QVERIFY(shown.rect().contains(centre));
                QCOMPARE(shown.pixelColor(centre), QColor(static_cast<Qt::GlobalColor>(codes.at(coup))));
            }
        }
    }

    // A grid larger than any widget is cut at the largest size; the user is
    // told once how many of the coups are shown, and the toolkit warns of nothing.
    void a_grid_too_large_is_cut_and_told()
    {
        statistic_data store;
        feed_without_zeros(store, 100000);
        scripted_dialogs boxes;
        muster_statistic dialog(&store, 0.0);
        dialog.show();
        // Dozens, one coup a row, raster 30 and gap 100 give bands of 3 × 30 + 100 = 190 pixels;
        // 100,000 of them far exceed the largest widget height.
        click(dialog, QStringLiteral("RB_DZ"));
        click(dialog, QStringLiteral("RB_horizontal"));
        find<QSpinBox>(&dialog, QStringLiteral("SP_colon_row"))->setValue(1);
        find<QSpinBox>(&dialog, QStringLiteral("SB_raster_size"))->setValue(30);
        find<QSpinBox>(&dialog, QStringLiteral("SB_line_space"))->setValue(100);
        // Created after the setup, so only warnings raised by Display and the following layout are
        // collected.
        corvane_test::logged_warnings warnings;
        display(dialog);
        auto *view = find<QScrollArea>(&dialog, QStringLiteral("SA_pattern_grid"));
        QTRY_VERIFY(view->verticalScrollBar()->isVisible());
        QCOMPARE(warnings.messages(), QStringList());
        // 88,301 bands fit under the clamp. The next band would end at 88,301 × 190 + 91 =
        // 16,777,281, past QWIDGETSIZE_MAX − 1 = 16,777,214.
        QCOMPARE(grid_of(dialog)->minimumHeight(), QWIDGETSIZE_MAX - 1);
        // Exactly one message box, with the shown count, the total and the request to change
        // columns or raster.
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.at(0).title, QStringLiteral("Corvane Info"));
        QCOMPARE(boxes.messages.at(0).icon, QMessageBox::Information);
        QCOMPARE(boxes.messages.at(0).text,
                 QStringLiteral("Das Muster ist zu groß für die Anzeige; gezeigt werden die ersten 88301 von 100000 "
                                "Coups. Bitte die Spaltenzahl oder die Rastergröße ändern."));

        // A display that fits says nothing.
        find<QSpinBox>(&dialog, QStringLiteral("SP_colon_row"))->setValue(1000);
        // At 1,000 coups a row the grid is 100,000 / 1,000 + 1 = 101 bands × 190 + 1 = 19,191 high
        // and 1,000 × 30 + 1 = 30,001 wide, well inside the limit.
        display(dialog);
        // The count is unchanged: a grid that fits raises no second message.
        QCOMPARE(boxes.messages.size(), 1);
    }
};

// The moc output included after it is needed because the test class declares Q_OBJECT in this
// source file.
CORVANE_TEST_MAIN(tst_muster_statistic)
#include "tst_muster_statistic.moc"
