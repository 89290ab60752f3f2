/*
 * Tests the chip-stack button, jeton_button. The checks cover its chip pictures, its size under a
 * scale factor, the increase and decrease requests sent on mouse presses with their repeat timers,
 * its count and evaluated mark, and how its stake text fits the chip. The last test checks that a
 * stack shown from kept pixels looks the same as one painted anew. The helpers build a jeton_info,
 * find the bounding box of pixels of a given colour and make a patterned table picture.
 * stacks_window lays two overlapping stacks over that picture. The rows of the kept-pixel test
 * carry their change to the window as a std::function, registered as a metatype so that QTest can
 * fetch it.
 */
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QPixmap>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

#include "common/held_timers.h"
#include "common/test_main.h"
#include "game/general_player.h"
#include "mainwindow/jeton_button.h"

namespace {

// The jeton is fixed at 17 and the place at (40, 60), so tests can check that requests and
// get_position carry these values back unchanged.
jeton_button::jeton_info stack_info(int player, const QString &picture, int value, int count, bool system = false)
{
    jeton_button::jeton_info info;
    info.player = player;
    info.picture = picture;
    info.jeton = 17;
    info.value = value;
    info.count = count;
    info.pos = QPoint(40, 60);
    info.system_set = system;
    return info;
}

// The box around the pixels of the given kind.
template <typename Predicate>
QRect pixels_where(const QImage &image, Predicate kind)
{
    // Starts as a null rect and grows by one-pixel unions, so an empty result means no pixel
    // matched, which the tests check with isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (kind(QColor::fromRgba(image.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool is_red_text(const QColor &c)
{
    // Only nearly opaque pixels count, and each channel must lie clearly on its side of the
    // threshold, so the box holds the text's body and not blended edge pixels.
    return c.alpha() > 200 && c.red() > 170 && c.green() < 90 && c.blue() < 90;
}

bool is_black_text(const QColor &c)
{
    return c.alpha() > 200 && c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

// A picture whose every pixel differs from its neighbours, so that a shift
// by one shows.
QPixmap pattern(const QSize &size)
{
    // Opaque RGB32 with each channel varying by position: pixel (1, 1) is (7, 13, 1) and its right
    // neighbour (2, 1) is (14, 13, 2), so any one-pixel offset in what is painted over it changes
    // the grab.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    return QPixmap::fromImage(image);
}

// A table picture with two stacks on it, the tested one above the other
// and overlapping it, as the players' stacks lie on the table.
struct stacks_window
{
    // The stack below is created first, at (22, 18), with a side of at least 31, so it reaches
    // past (40, 30), where the tested stack starts. Being created later, the tested stack lies
    // above it among the siblings.
    stacks_window()
    {
        top.resize(120, 80);
        // The table label is the first child, so both stacks paint over it.
        table = new QLabel(&top);
        table->setPixmap(pattern(top.size()));
        table->setGeometry(top.rect());
        jeton_button::jeton_info info = stack_info(2, "_8.png", 2, 3);
        info.pos = QPoint(22, 18);
        below = new jeton_button(info, 0.0, &top);
        info = stack_info(0, "_21.png", 1, 1);
        info.pos = QPoint(40, 30);
        stack = new jeton_button(info, 0.0, &top);
    }
    // What the window shows: painted into its backing store, from kept
    // pixels where the stack found them.
    QImage on_screen() const
    {
        // Reads back what the window system shows, converted to RGB32 so that the comparison with
        // painted_anew ignores format differences.
        return QGuiApplication::primaryScreen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The same window painted anew into a picture, where nothing is kept.
    QImage painted_anew()
    {
        return top.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QWidget top;
    QLabel *table = nullptr;
    jeton_button *below = nullptr;
    jeton_button *stack = nullptr;
};

using stack_change = std::function<void(stacks_window &)>;

} // namespace

Q_DECLARE_METATYPE(stack_change)

class tst_jeton_button : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy needs the type registered to store the jeton_info argument that
        // value<jeton_button::jeton_info>() reads back later.
        qRegisterMetaType<jeton_button::jeton_info>("jeton_button::jeton_info");
    }

    void chip_pictures_exist()
    {
        for (int player = 0; player < general_player::player_count; ++player) {
            for (const char *style : {"_8", "_21", "_22", "_23", "_24", "_27"}) {
                const QString name = jeton_button::picture_resource(player, QLatin1String(style) + ".png");
                const QImage picture(name);
                QVERIFY2(!picture.isNull(), qPrintable(name));
                // The "_8" style is a 31-pixel square and every other style 35; e.g. side 35 puts
                // the centre probe at (17, 17).
                const int side = qstrcmp(style, "_8") == 0 ? 31 : 35;
                QCOMPARE(picture.size(), QSize(side, side));
                // A round chip: transparent corners, solid middle.
                QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
                QCOMPARE(qAlpha(picture.pixel(side / 2, side / 2)), 255);
            }
        }
        // A stack with no player has no picture name at all.
        QVERIFY(jeton_button::picture_resource(general_player::NO_PLAYER, "_8.png").isEmpty());
    }

    void size_follows_the_scale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("side");
        // The sides match 35 × (1 − scale) with the fraction dropped: 0.1 gives 31.5 → 31 and 0.3
        // gives 24.5 → 24.
        QTest::newRow("unscaled") << 0.0 << 35;
        QTest::newRow("0.1") << 0.1 << 31;
        QTest::newRow("0.2") << 0.2 << 28;
        QTest::newRow("0.3") << 0.3 << 24;
    }

    void size_follows_the_scale()
    {
        QFETCH(double, scale);
        QFETCH(int, side);
        QWidget parent;
        parent.show();
        jeton_button b(stack_info(0, "_21.png", 1, 1), scale, &parent);
        // Scaling changes only the side; the top-left stays at the info's place.
        QCOMPARE(b.geometry(), QRect(40, 60, side, side));
        QVERIFY(!b.isVisible());   // the creator shows it
        const QImage image = b.grab().toImage();
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
    }

    void presses_request_and_repeat()
    {
        QWidget parent;
        parent.show();
        jeton_button b(stack_info(1, "_8.png", 2, 3), 0.0, &parent);
        b.show();
        QSignalSpy increase(&b, &jeton_button::request_increaseJeton);
        QSignalSpy decrease(&b, &jeton_button::request_decreaseJeton);
        QSignalSpy clicked(&b, &QPushButton::clicked);
        // The button's timers are held so the test fires them by hand instead of waiting 200 ms in
        // the event loop.
        held_timers repeat;
        repeat.hold(&b);

        // A left press on a stack of 3 asks for one more chip of value 2, and the button does not
        // stay down.
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(increase.count(), 1);
        QVERIFY(!b.isDown());
        auto request = increase.at(0).at(0).value<jeton_button::jeton_info>();
        QCOMPARE(request.count, 1);
        QCOMPARE(request.value, 2);
        QCOMPARE(request.jeton, 17);
        QCOMPARE(repeat.running().size(), 1);
        QTimer *left = repeat.running().at(0);
        QCOMPARE(left->interval(), 200);
        // Each firing of the held timer repeats the request with count 1, which makes three
        // increase requests in all.
        QVERIFY(held_timers::fire(left));
        QVERIFY(held_timers::fire(left));
        QCOMPARE(increase.count(), 3);
        QCOMPARE(increase.at(2).at(0).value<jeton_button::jeton_info>().count, 1);
        QTest::mouseRelease(&b, Qt::LeftButton);
        // Releasing the button stops the left repeat.
        QVERIFY(repeat.running().isEmpty());

        QTest::mousePress(&b, Qt::RightButton);
        QCOMPARE(decrease.count(), 1);
        // A right press asks to take off the whole stack, so its request carries the stack's count
        // of 3, not 1.
        QCOMPARE(decrease.at(0).at(0).value<jeton_button::jeton_info>().count, 3);
        QCOMPARE(repeat.running().size(), 1);
        QTimer *right = repeat.running().at(0);
        // The right press gets a timer of its own.
        QVERIFY(right != left);
        QCOMPARE(right->interval(), 200);
        QVERIFY(held_timers::fire(right));
        QCOMPARE(decrease.count(), 2);
        // Stopping the repeat timers ends the repeat without a release; the release that follows
        // adds no request.
        b.stop_repeat_timers();
        QVERIFY(repeat.running().isEmpty());
        QTest::mouseRelease(&b, Qt::RightButton);
        // Presses become requests only, so the button never emits clicked.
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(increase.count(), 3);
        QCOMPARE(decrease.count(), 2);
    }

    void count_and_marks()
    {
        QWidget parent;
        jeton_button b(stack_info(0, "_8.png", 5, 2), 0.0, &parent);
        // 2 + 3 − 1 leaves 4 chips.
        b.increase_count(3);
        b.decrease_count();
        QCOMPARE(b.get_count(), 4);
        QCOMPARE(b.get_value(), 5);
        QCOMPARE(b.get_position(), QPoint(40, 60));
        QVERIFY(!b.is_evaluated());
        b.set_evaluated();
        QVERIFY(b.is_evaluated());
        b.reset_evaluated();
        QVERIFY(!b.is_evaluated());
    }

    // The stake is fitted to the square inscribed in the chip: a short stake
    // in large figures, a long one in small ones.
    void stake_fills_the_chip_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tall");
        QTest::newRow("5") << 5 << 1 << true;
        QTest::newRow("123456") << 1 << 123456 << false;
    }

    void stake_fills_the_chip()
    {
        QFETCH(int, value);
        QFETCH(int, count);
        QFETCH(bool, tall);
        QWidget parent;
        // 35 pixels: the text square runs from (4, 4) to (30, 29).
        const QRect area(QPoint(4, 4), QPoint(30, 29));
        jeton_button system(stack_info(1, "_21.png", value, count, true), 0.0, &parent);
        const QRect red = pixels_where(system.grab().toImage(), is_red_text);
        QVERIFY(!red.isEmpty());
        QVERIFY2(area.adjusted(-1, -1, 1, 1).contains(red), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(red.x()).arg(red.y())
                                                                        .arg(red.width()).arg(red.height())));
        // Tall: "5" must reach at least 13 rows. Long: "123456" must span at least 20 of the 27
        // columns while staying under 13 rows.
        if (tall) {
            QVERIFY(red.height() >= area.height() / 2);
        } else {
            QVERIFY(red.width() >= area.width() * 3 / 4);
            QVERIFY(red.height() < area.height() / 2);
        }

        // The same stake set by hand, not by a system game, is drawn in black with no red at all.
        jeton_button manual(stack_info(1, "_21.png", value, count), 0.0, &parent);
        const QImage plain = manual.grab().toImage();
        QVERIFY(pixels_where(plain, is_red_text).isEmpty());
        QVERIFY(!pixels_where(plain, is_black_text).isEmpty());
    }

    // A stack that keeps its pixels looks as one painted anew: when it shows
    // a stake again (from its kept pixels), and after each change of its
    // look or of what lies beneath it, which must not come from pixels kept
    // before.
    void kept_stack_paints_as_the_stack_data()
    {
        QTest::addColumn<stack_change>("change");
        QTest::addColumn<bool>("kept_anew");
        // Wraps an edit of the stack's current info into renew(), the way a changed stake is
        // handed to an existing stack.
        const auto renewed = [](auto edit) {
            return [edit](stacks_window &w) {
                jeton_button::jeton_info info = w.stack->info();
                edit(info);
                w.stack->renew(info);
            };
        };
        // No change: showing the row's stake again must come from kept pixels, so no new kept
        // picture is expected.
        QTest::newRow("nothing") << stack_change([](stacks_window &) {}) << false;
        QTest::newRow("placed by a system game")
            << stack_change(renewed([](jeton_button::jeton_info &i) { i.system_set = true; })) << true;
        QTest::newRow("another player's chip")
            << stack_change(renewed([](jeton_button::jeton_info &i) { i.player = 3; })) << true;
        QTest::newRow("another chip style")
            << stack_change(renewed([](jeton_button::jeton_info &i) { i.picture = QStringLiteral("_24.png"); })) << true;
        QTest::newRow("moved on the table")
            << stack_change(renewed([](jeton_button::jeton_info &i) { i.pos += QPoint(9, 4); })) << true;
        QTest::newRow("size") << stack_change([](stacks_window &w) { w.stack->resize(40, 38); }) << true;
        QTest::newRow("another table") << stack_change([](stacks_window &w) {
            w.table->setPixmap(pattern(w.top.size()).transformed(QTransform().rotate(180)));
        }) << true;
        QTest::newRow("another stake beneath") << stack_change([](stacks_window &w) { w.below->set_chips(5, 7); })
                                               << true;
        QTest::newRow("the stack beneath taken off") << stack_change([](stacks_window &w) { w.below->hide(); })
                                                     << true;
        QTest::newRow("the stack beneath moved up")
            << stack_change([](stacks_window &w) { w.below->raise(); }) << true;
        // What the stack does not paint by.
        QTest::newRow("palette") << stack_change([](stacks_window &w) {
            QPalette palette = w.stack->palette();
            palette.setColor(QPalette::ButtonText, Qt::green);
            palette.setColor(QPalette::WindowText, Qt::green);
            w.stack->setPalette(palette);
        }) << false;
        QTest::newRow("font") << stack_change([](stacks_window &w) {
            QFont font = w.stack->font();
            font.setPointSize(5);
            w.stack->setFont(font);
        }) << false;
        QTest::newRow("disabled") << stack_change([](stacks_window &w) { w.stack->setEnabled(false); }) << false;
    }

    void kept_stack_paints_as_the_stack()
    {
        QFETCH(stack_change, change);
        QFETCH(bool, kept_anew);
        stacks_window w;
        w.top.show();
        w.below->show();
        w.stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        // A stake of the row's own: what other rows kept is not kept anew.
        const int again = 100 + int(qHash(QString::fromLatin1(QTest::currentDataTag())) % 900);
        const auto show = [&](int stake) {
            w.stack->set_chips(stake, 1);
            QCoreApplication::processEvents();
        };
        // Each showing, whether first-time or repeated, must match a fresh painting of the whole
        // window.
        for (const int stake : {again, 5, again}) {
            show(stake);
            QCOMPARE(w.on_screen(), w.painted_anew());
        }
        // Stake 5 was already shown, so showing it again must not add a kept picture.
        const int kept_before = jeton_button::kept_picture_count();
        show(5);
        QCOMPARE(jeton_button::kept_picture_count(), kept_before);   // shown from kept pixels
        // After the change the stack must still match a fresh painting. It must not show pixels
        // kept before the change.
        change(w);
        QCoreApplication::processEvents();
        QCOMPARE(w.on_screen(), w.painted_anew());
        show(again);
        QCOMPARE(w.on_screen(), w.painted_anew());
        // Whether showing the row's stake after the change kept a new picture must agree with the
        // row's expectation.
        QCOMPARE(jeton_button::kept_picture_count() > kept_before, kept_anew);
        // Switching back and forth after the change must still draw from pixels that match the new
        // look.
        show(5);
        show(again);
        QCOMPARE(w.on_screen(), w.painted_anew());
    }
};

CORVANE_TEST_MAIN(tst_jeton_button)
#include "tst_jeton_button.moc"
