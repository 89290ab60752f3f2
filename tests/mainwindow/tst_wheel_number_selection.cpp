/*
 * Checks the wheel number selection dialog: its board layout for each table form and scale, the
 * colours and fonts of its buttons, what it draws, how clicks on numbers, the hand-change box and
 * the bottom button change the number store, and its translated texts. The helpers find widgets by
 * object name, and board_place rebuilds the expected place of each number so that scaled layouts
 * can be compared exactly. init runs before every test and puts the store back in random mode and
 * the table form back to 0, because the store and the settings are singletons shared by all tests.
 */
#include <QCheckBox>
#include <QPushButton>

#include "app/setting.h"
#include "common/english_translation.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "mainwindow/wheel_number_selection.h"

using corvane_test::find;

namespace {

// Number 37 stands for the 00 field, as the text check in buttons_carry_their_colour_and_font
// shows; 0 to 36 use their own value.
QPushButton *number_button(const QWidget &dialog, int number)
{
    return find<QPushButton>(&dialog, QStringLiteral("PB_%1").arg(number));
}

QCheckBox *hand_change_box(const QWidget &dialog)
{
    return find<QCheckBox>(&dialog, QStringLiteral("CB_HW"));
}

QPushButton *bottom_button(const QWidget &dialog)
{
    return find<QPushButton>(&dialog, QStringLiteral("PB_clear_selection_number"));
}

// Scales v down by the fraction f and truncates toward zero: shrunk(51, 0.1) is 51 − 5.1 = 45.9,
// so 45.
int shrunk(int v, double f)
{
    return static_cast<int>(v - v * f);
}

// Where number n (1 to 36) belongs: three columns, twelve rows.
QRect board_place(int n, double f)
{
    // Numbers run left to right in rows of three: 1 is row 0 column 0, 36 is row 11 column 2.
    const int row = (n - 1) / 3;
    const int column = (n - 1) % 3;
    // The step of 49 is one less than the side of 50, so neighbouring buttons share a one-pixel
    // edge.
    const QRect r(51 + 49 * column, 80 + 49 * row, 50, 50);
    if (f == 0.0)
        return r;
    // Each scaled value gets one pixel added after truncation: 36 at 0.1 starts at x 149, which
    // shrinks to 134.1, truncates to 134 and ends at 135, the value the scaled_places rows expect.
    return QRect(shrunk(r.x(), f) + 1, shrunk(r.y(), f) + 1, shrunk(r.width(), f) + 1, shrunk(r.height(), f) + 1);
}

// Takes the queued user selection out of the store, as the coups would.
QList<int> drain_user_selection()
{
    QList<int> drawn;
    // The cap of five ends the loop even if the store stays in user-selection mode; in the
    // user_actions rows a hand change is drawn as 99.
    while (store()->get_mode() == numberStorage::MODE_USER_SELECTION && drawn.size() < 5)
        drawn << store()->get_next_number();
    return drawn;
}

bool is_colour(QRgb pixel, int r, int g, int b)
{
    // Each channel may differ from the wanted value by at most 39.
    return qAbs(qRed(pixel) - r) < 40 && qAbs(qGreen(pixel) - g) < 40 && qAbs(qBlue(pixel) - b) < 40;
}

int pixels_of_colour(const QImage &image, const QRect &area, int r, int g, int b)
{
    int count = 0;
    // QRect's right and bottom are inclusive, hence the <= bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += is_colour(image.pixel(x, y), r, g, b) ? 1 : 0;
    return count;
}

} // namespace

class tst_wheel_number_selection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        store()->restore_mode();
        store()->set_mode(numberStorage::MODE_RANDOM);
        // Form 0 is the table the data rows call French; form 1 also shows the 00 button.
        Singleton<setting>::instance()->set_table_form(0);
    }

    void board_follows_table_and_fraction_data()
    {
        QTest::addColumn<int>("table_form");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("double_zero_shown");
        QTest::addColumn<int>("zero_width");
        QTest::addColumn<QSize>("size");
        // The French rows give the 0 button the full width of 148, the American ones half of it,
        // 74, with 00 beside it. Scaled values are truncated: 248 × 0.9 = 223.2 gives 223, and 74
        // × 0.9 = 66.6 gives 66.
        QTest::newRow("French, unscaled") << 0 << 0.0 << false << 148 << QSize(248, 738);
        QTest::newRow("American, unscaled") << 1 << 0.0 << true << 74 << QSize(248, 738);
        QTest::newRow("French, 0.1") << 0 << 0.1 << false << 133 << QSize(223, 664);
        QTest::newRow("American, 0.1") << 1 << 0.1 << true << 66 << QSize(223, 664);
        QTest::newRow("French, 0.2") << 0 << 0.2 << false << 118 << QSize(198, 590);
        QTest::newRow("American, 0.3") << 1 << 0.3 << true << 51 << QSize(173, 516);
    }
    void board_follows_table_and_fraction()
    {
        QFETCH(int, table_form);
        QFETCH(double, fraction);
        QFETCH(bool, double_zero_shown);
        QFETCH(int, zero_width);
        QFETCH(QSize, size);
        Singleton<setting>::instance()->set_table_form(table_form);
        wheel_number_selection dialog(nullptr);
        // A scaled opening first, so that going back to 0 has to restore.
        dialog.apply_scale(0.3);
        dialog.apply_scale(fraction);
        dialog.show();

        QCOMPARE(number_button(dialog, 37)->isVisible(), double_zero_shown);
        QCOMPARE(number_button(dialog, 0)->width(), zero_width);
        QCOMPARE(dialog.size(), size);
        // Equal minimum and maximum sizes mean the dialog has a fixed size at every scale.
        QCOMPARE(dialog.minimumSize(), size);
        QCOMPARE(dialog.maximumSize(), size);

        // Unscaled places are taken as they are; scaled ones go through the same shrink-plus-one
        // as board_place, so the zero's top of 41 at 0.1 becomes 37.
        const int top_left = fraction == 0.0 ? 51 : shrunk(51, fraction) + 1;
        const int zero_top = fraction == 0.0 ? 41 : shrunk(41, fraction) + 1;
        QCOMPARE(number_button(dialog, 0)->pos(), QPoint(top_left, zero_top));
        if (double_zero_shown)   // 0 and 00 side by side
            QVERIFY(number_button(dialog, 0)->geometry().right() < number_button(dialog, 37)->x());
        for (int n = 1; n <= 36; ++n)
            QCOMPARE(number_button(dialog, n)->geometry(), board_place(n, fraction));

        // The hand-change box stays reachable: inside the dialog, beside the bottom button.
        const QRect box = hand_change_box(dialog)->geometry();
        // The message prints the box geometry when it falls outside the dialog.
        QVERIFY2(dialog.rect().contains(box), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                                             .arg(box.x()).arg(box.y())
                                                             .arg(box.width()).arg(box.height())));
        QVERIFY(!box.intersects(bottom_button(dialog)->geometry()));
        QVERIFY(dialog.rect().contains(bottom_button(dialog)->geometry()));
    }

    void scaled_places_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QRect>("place");
        QTest::newRow("36 at 0.1") << 36 << QRect(135, 558, 46, 46);
        QTest::newRow("1 at 0.1") << 1 << QRect(46, 73, 46, 46);
        // 00 at 0.1 shares the zero's top of 37.
        QTest::newRow("00 at 0.1") << 37 << QRect(113, 37, 67, 37);
    }
    void scaled_places()
    {
        QFETCH(int, number);
        QFETCH(QRect, place);
        wheel_number_selection dialog(nullptr);
        dialog.apply_scale(0.1);
        QCOMPARE(number_button(dialog, number)->geometry(), place);
    }

    // Changing the window flags after the style sheet was set made the
    // hand-change box and the bottom button drop the dialog's font for the
    // larger application font, which clipped their texts.
    void buttons_carry_their_colour_and_font()
    {
        const number_collection *numbers = Singleton<number_collection>::instance();
        wheel_number_selection dialog(nullptr);
        dialog.show();
        QCOMPARE(hand_change_box(dialog)->font(), dialog.font());
        QCOMPARE(bottom_button(dialog)->font(), dialog.font());
        // Button 37 is the 00 field and is given the zero colour code 2 here instead of asking
        // number_collection about 37.
        for (int n = 0; n <= 37; ++n) {
            QCOMPARE(number_button(dialog, n)->font().pointSize(), 10);
            QVERIFY(number_button(dialog, n)->font().bold());
            // Spaces are dropped so that only the colour rule itself is compared.
            const QString sheet = number_button(dialog, n)->styleSheet().remove(QLatin1Char(' '));
            const int colour = n == 37 ? 2 : numbers->get_number_color(n);
            // Colour code 0 maps to red, 1 to black and any other code to the yellow of the zero
            // fields.
            const char *expected = colour == 0 ? "color:rgb(255,0,0);" : colour == 1 ? "color:rgb(0,0,0);"
                                                                                     : "color:rgb(255,242,0);";
            QVERIFY2(sheet == QLatin1String(expected), qPrintable(QString::number(n) + QLatin1Char(' ') + sheet));
            QCOMPARE(number_button(dialog, n)->text(), n == 37 ? QStringLiteral("00") : QString::number(n));
        }
    }

    // The board as drawn: green ground, red and black numbers, yellow zero.
    void board_is_drawn_in_its_colours()
    {
        wheel_number_selection dialog(nullptr);
        dialog.show();
        const QImage image = dialog.grab().toImage();
        // The corner at (10,10) lies outside the board and must show the green ground.
        QVERIFY(is_colour(image.pixel(10, 10), 0, 128, 0));
        // Each rectangle is shrunk by 4 pixels on every side to keep the button border out of the
        // count; more than five matching pixels show the number's text colour.
        QVERIFY(pixels_of_colour(image, number_button(dialog, 1)->geometry().adjusted(4, 4, -4, -4), 255, 0, 0) > 5);
        QVERIFY(pixels_of_colour(image, number_button(dialog, 2)->geometry().adjusted(4, 4, -4, -4), 0, 0, 0) > 5);
        QVERIFY(pixels_of_colour(image, number_button(dialog, 0)->geometry().adjusted(4, 4, -4, -4), 255, 242, 0) > 5);
    }

    void user_actions_data()
    {
        QTest::addColumn<QList<int>>("pending");        // a user selection queued before the opening
        QTest::addColumn<QStringList>("actions");       // a number, "tick" or "bottom"
        QTest::addColumn<QString>("bottom_text");       // while open
        QTest::addColumn<int>("mode_after");            // of the store
        QTest::addColumn<QList<int>>("next_coups");     // the user selection, as drawn
        QTest::addColumn<bool>("ticked_after");
        QTest::addColumn<QString>("bottom_text_reopened");
        using L = QList<int>;
        // A number click closes the dialog and queues that number in mode 3; a tick before it
        // queues 99 ahead of it, and tick then bottom queues 99 alone and leaves the box ticked.
        // With nothing pending, the bottom button just closes. With something pending it reads
        // Zurücksetzen: tick then bottom drops the queue, returns the store to the load-file mode
        // 1 and unticks the box, while a new number replaces the queue.
        QTest::newRow("17") << L{} << QStringList{"17"} << "Schließen" << 3 << L{17} << false << "Zurücksetzen";
        QTest::newRow("hand change, 17") << L{} << QStringList{"tick", "17"} << "Schließen" << 3 << L{99, 17}
                                         << false << "Zurücksetzen";
        QTest::newRow("00") << L{} << QStringList{"37"} << "Schließen" << 3 << L{37} << false << "Zurücksetzen";
        QTest::newRow("0") << L{} << QStringList{"0"} << "Schließen" << 3 << L{0} << false << "Zurücksetzen";
        QTest::newRow("close with hand change") << L{} << QStringList{"tick", "bottom"} << "Schließen" << 3 << L{99}
                                                << true << "Zurücksetzen";
        QTest::newRow("close") << L{} << QStringList{"bottom"} << "Schließen" << 0 << L{} << false << "Schließen";
        QTest::newRow("reset pending") << L{5} << QStringList{"tick", "bottom"} << "Zurücksetzen" << 1 << L{}
                                       << false << "Schließen";
        QTest::newRow("new choice replaces pending") << L{5} << QStringList{"8"} << "Zurücksetzen" << 3 << L{8}
                                                     << false << "Zurücksetzen";
    }
    void user_actions()
    {
        QFETCH(QList<int>, pending);
        QFETCH(QStringList, actions);
        QFETCH(QString, bottom_text);
        QFETCH(int, mode_after);
        QFETCH(QList<int>, next_coups);
        QFETCH(bool, ticked_after);
        QFETCH(QString, bottom_text_reopened);

        // With something pending the store came from load-file play, to which a reset returns.
        if (!pending.isEmpty()) {
            store()->set_mode(numberStorage::MODE_LOAD_FILES);
            store()->set_user_selection(pending);
        }
        wheel_number_selection dialog(nullptr);
        // open reads the store each time, so the second opening shows the bottom text that matches
        // what the first one left queued.
        const auto open = [&] {
            dialog.set_mode(store()->get_mode() == numberStorage::MODE_USER_SELECTION ? 1 : 0);
            dialog.apply_scale(0.0);
            dialog.show();
        };
        open();
        QCOMPARE(bottom_button(dialog)->text(), bottom_text);
        for (const QString &action : actions) {
            if (action == QLatin1String("tick"))
                hand_change_box(dialog)->click();
            else if (action == QLatin1String("bottom"))
                bottom_button(dialog)->click();
            else
                number_button(dialog, action.toInt())->click();
        }
        // Every action list ends with a click that closes the dialog.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(hand_change_box(dialog)->isChecked(), ticked_after);
        QCOMPARE(store()->get_mode(), mode_after);

        open();
        QCOMPARE(bottom_button(dialog)->text(), bottom_text_reopened);
        dialog.close();
        // Drawing after the close checks the queued numbers in order.
        QCOMPARE(drain_user_selection(), next_coups);
    }

    // The slot takes its number from the clicked button's name.
    void only_a_push_button_chooses()
    {
        wheel_number_selection dialog(nullptr);
        dialog.show();
        // A check box with a push button's name reaches the slot through its toggled signal, and a
        // direct call has no sender at all; neither may queue 5 or close the dialog.
        QCheckBox impostor;
        impostor.setObjectName(QStringLiteral("PB_5"));
        connect(&impostor, &QCheckBox::toggled, &dialog, &wheel_number_selection::number_selection);
        impostor.toggle();
        dialog.number_selection();
        QCOMPARE(store()->get_mode(), int(numberStorage::MODE_RANDOM));
        QVERIFY(dialog.isVisible());
    }

    void texts_are_translated_on_opening()
    {
        english_translation english;
        QVERIFY(english.loaded());
        wheel_number_selection dialog(nullptr);
        // Mode 1 is the opening with a user selection queued, whose bottom button reads Reset.
        dialog.set_mode(1);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Manual"));
        QCOMPARE(hand_change_box(dialog)->text(), QStringLiteral("Hand change"));
        QCOMPARE(hand_change_box(dialog)->toolTip(), QStringLiteral("Tick if needed before choosing a number!"));
        QCOMPARE(bottom_button(dialog)->text(), QStringLiteral("Reset"));
    }
};

CORVANE_TEST_MAIN(tst_wheel_number_selection)
#include "tst_wheel_number_selection.moc"
