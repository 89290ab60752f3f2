/*
 * Checks the wheel view: its scene and picture sizes at each scale, the start and end angles of
 * the wheel and ball animations, the alternating turning directions, throws that end at once,
 * mouse handling, and that the drawn wheel agrees with the pocket table. wheel_fixture builds a
 * view whose random offset is read from its offset field at every throw, and finds the two
 * animations by object name; tests end throws with finish_throw_now. grab_wheel and ball_angle
 * read the rendered picture back: the ball's angle comes from the centroid of white pixels in a
 * ring, and shade_at samples colours at a radius and angle, so pockets can be compared with
 * number_collection's wheel order.
 */
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtMath>

#include <cmath>
#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "mainwindow/wheel_widget.h"

// Throws are ended with finish_throw_now() instead of waiting 17.4 s.
namespace {

// One pocket of the 37-pocket wheel, about 9.7297 degrees.
constexpr double french_pocket = 360.0 / 37;

int pockets_of(int table_form)
{
    // The American wheel has the 00 pocket as well, numbered 37 in these tests.
    return table_form == table_geometry::french_table ? 37 : 38;
}

// The distance of two angles on the circle, 0 to 180.
double circle_distance(double a, double b)
{
    // Example: 350 and 10 give a raw distance of 340, which folds to 20.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// A view with the random offset taken from `offset` at every throw.
struct wheel_fixture
{
    // The setting and number_collection singletons are set to a turning wheel, the supershort game
    // off and the given table form before the view is built.
    explicit wheel_fixture(int table_form, double scale = 0.0)
        : form(table_form)
    {
        settings->set_wheel_disabled(false);
        settings->set_su_shortthrow_activ(false);
        Singleton<number_collection>::instance()->set_table_form(table_form);
        // The offset function ignores its argument and returns the fixture's offset, so a test
        // sets f.offset before each start_throw to choose where the wheel stops; in worked_example
        // an offset of 4 ends the wheel four pockets past two full turns.
        view = std::make_unique<wheelWidget>(nullptr, scale, table_form, [this](int) { return offset; });
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The view is made as large as the scene, rounded up, so that with no frame or scroll bars
        // the whole scene is on screen: 360.9 becomes 361.
        const int side = static_cast<int>(std::ceil(view->sceneRect().width()));
        view->resize(side, side);
        wheel = view->findChild<QPropertyAnimation *>(QStringLiteral("wheel_animation"));
        ball = view->findChild<QPropertyAnimation *>(QStringLiteral("ball_animation"));
        // Every test inspects a throw through both animations, so without them the run stops.
        if (!wheel || !ball)
            qFatal("the view has no animations");
    }
    ~wheel_fixture()
    {
        // The settings are singletons, so a test that switches them on must not leave them on for
        // the next test.
        settings->set_wheel_disabled(false);
        settings->set_su_shortthrow_activ(false);
    }

    QGraphicsObject *wheel_item() const { return qobject_cast<QGraphicsObject *>(wheel->targetObject()); }
    QGraphicsObject *ball_item() const { return qobject_cast<QGraphicsObject *>(ball->targetObject()); }
    QLabel *label(QPropertyAnimation *animation) const
    {
        // Each animation targets a proxy item that holds a QLabel; the label's pixmap is the
        // picture.
        return qobject_cast<QLabel *>(qobject_cast<QGraphicsProxyWidget *>(animation->targetObject())->widget());
    }

    setting *settings = Singleton<setting>::instance();
    int form;
    int offset = 0;
    // Declared after offset, so view is destroyed first and its offset function never reads a
    // destroyed fixture.
    std::unique_ptr<wheelWidget> view;
    QPropertyAnimation *wheel = nullptr;
    QPropertyAnimation *ball = nullptr;
};

// What the picture shows around the ball, read from a grab of the view.
enum class shade { red, black, green, other };

shade shade_of(QRgb rgb)
{
    const int r = qRed(rgb);
    const int g = qGreen(rgb);
    const int b = qBlue(rgb);
    // Each class has loose thresholds; anything else, such as near-white pixels, is other.
    if (r > 120 && g < 70 && b < 70)
        return shade::red;
    if (r < 60 && g < 60 && b < 60)
        return shade::black;
    if (g > 80 && r < 60 && b < 100)
        return shade::green;
    return shade::other;
}

shade shade_of_number(int number)
{
    switch (Singleton<number_collection>::instance()->get_number_color(number)) {
    case number_collection::number_red:
        return shade::red;
    case number_collection::number_black:
        return shade::black;
    // Any colour other than red or black is taken as the green of the zero pockets.
    default:
        return shade::green;
    }
}

struct grabbed_wheel
{
    QImage image;
    QPointF centre;   // the wheel's centre in the image
    double k;         // picture scale: scaled side / unscaled side

    QPointF at(double radius, double degrees) const
    {
        const double r = qDegreesToRadians(degrees);
        // Degrees run clockwise from the top and image y grows downward, so 0° lies straight above
        // the centre and 90° to its right; the radius is in unscaled picture units and is scaled
        // by k.
        return centre + QPointF(radius * k * std::sin(r), -radius * k * std::cos(r));
    }
    shade shade_at(double radius, double degrees) const
    {
        const QPoint p = at(radius, degrees).toPoint();
        return shade_of(image.pixel(p));
    }
};

grabbed_wheel grab_wheel(const wheel_fixture &f)
{
    grabbed_wheel g;
    // Converted to RGB32 so that pixel() reads every grab in one format.
    g.image = f.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QGraphicsObject *wheel = f.wheel_item();
    // The wheel turns about its transform origin; mapping that point through the scene and the
    // viewport gives the turning centre in grab pixels.
    g.centre = f.view->viewportTransform().map(wheel->mapToScene(wheel->transformOriginPoint()));
    // At scale 0.3 the wheel pixmap is 281 wide, so k is 281 / picture_side.
    g.k = f.label(f.wheel)->pixmap(Qt::ReturnByValue).width() / double(wheelWidget::picture_side);
    return g;
}

// The ball's angle, clockwise from the top, from the white pixels around the
// radius where it rests; NaN when there are none.
double ball_angle(const grabbed_wheel &g)
{
    // The search is limited to a ring reaching one ball side inside and outside the rest radius.
    const double inner = (wheelWidget::ball_rest_radius - wheelWidget::ball_side) * g.k;
    const double outer = (wheelWidget::ball_rest_radius + wheelWidget::ball_side) * g.k;
    double sx = 0.0;
    double sy = 0.0;
    int count = 0;
    for (int y = 0; y < g.image.height(); ++y) {
        for (int x = 0; x < g.image.width(); ++x) {
            // The distances are measured from pixel centres, hence the 0.5.
            const double dx = x + 0.5 - g.centre.x();
            const double dy = y + 0.5 - g.centre.y();
            const double d = std::hypot(dx, dy);
            if (d < inner || d > outer)
                continue;
            const QRgb p = g.image.pixel(x, y);
            // Near-white pixels count as the ball.
            if (qRed(p) > 215 && qGreen(p) > 215 && qBlue(p) > 215) {
                sx += dx;
                sy += dy;
                ++count;
            }
        }
    }
    // Fewer than ten white pixels count as no ball found.
    if (count < 10)
        return qQNaN();
    // atan2(x, −y) turns the mean offset into degrees clockwise from the top, from −180 to 180.
    return qRadiansToDegrees(std::atan2(sx / count, -sy / count));
}

} // namespace

class tst_wheel_widget : public QObject
{
    Q_OBJECT

private slots:
    void geometry_follows_the_scale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("scene");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("ball");
        // The scene side is 401 shrunk by the scale (401 × 0.9 = 360.9); the pixmaps have whole
        // pixels, so 360.9 gives 361 and the ball's 15 × 0.9 = 13.5 gives 14.
        QTest::newRow("unscaled") << 0.0 << 401.0 << 401 << 15;
        QTest::newRow("0.1") << 0.1 << 360.9 << 361 << 14;
        QTest::newRow("0.3") << 0.3 << 280.7 << 281 << 11;
    }
    void geometry_follows_the_scale()
    {
        QFETCH(double, scale);
        QFETCH(double, scene);
        QFETCH(int, wheel);
        QFETCH(int, ball);
        for (int form : {table_geometry::french_table, table_geometry::american_table}) {
            wheel_fixture f(form, scale);
            QCOMPARE(f.view->sceneRect(), QRectF(0, 0, scene, scene));
            QCOMPARE(f.label(f.wheel)->pixmap(Qt::ReturnByValue).size(), QSize(wheel, wheel));
            QCOMPARE(f.label(f.ball)->pixmap(Qt::ReturnByValue).size(), QSize(ball, ball));
            QCOMPARE(f.wheel_item()->transformOriginPoint(), QPointF(wheel / 2.0, wheel / 2.0));
            // The ball's position and turning origin are scaled exactly, without rounding, and are
            // the same for both table forms.
            QCOMPARE(f.ball_item()->pos(), QPointF(192 - 192 * scale, 40 - 40 * scale));
            QCOMPARE(f.ball_item()->transformOriginPoint(), QPointF(9 - 9 * scale, 161 - 161 * scale));
        }
    }

    void worked_example()
    {
        wheel_fixture f(table_geometry::french_table);
        QSignalSpy finished(f.view.get(), &wheelWidget::throw_finished);
        f.offset = 4;
        f.view->start_throw(32);
        QCOMPARE(f.wheel->state(), QAbstractAnimation::Running);
        QCOMPARE(f.wheel->duration(), 17400);
        QCOMPARE(f.ball->duration(), 17400);
        QCOMPARE(f.wheel->startValue().toDouble(), 0.0);
        // The wheel makes two full turns plus the four offset pockets clockwise: 720 + 38.919 =
        // 758.919.
        QCOMPARE(f.wheel->endValue().toDouble(), 720 + 4 * french_pocket);
        QCOMPARE(f.ball->startValue().toDouble(), 0.0);
        // The ball makes three turns plus five pockets plus one degree: 1080 + 48.649 + 1 =
        // 1129.649. That is one pocket beyond the wheel's four, the place of 32 according to the
        // position check in invariants.
        QCOMPARE(f.ball->endValue().toDouble(), 1080 + 5 * french_pocket + 1);
        // The same end values written out as numbers pin down the arithmetic.
        QCOMPARE(f.wheel->endValue().toDouble(), 758.918918918919);
        QCOMPARE(f.ball->endValue().toDouble(), 1129.648648648649);
        f.view->finish_throw_now();
        QCOMPARE(finished.count(), 1);

        f.offset = 2;
        f.view->start_throw(0);
        // The next throw starts where the last one ended; the wheel now runs counter-clockwise to
        // two pockets, 19.459, a travel of −739.459.
        QCOMPARE(f.wheel->startValue().toDouble(), 758.918918918919);
        QCOMPARE(f.wheel->endValue().toDouble(), 19.45945945945946);
        // The ball starts one degree below its last end value and runs counter-clockwise to
        // −1419.541; minus the one degree, that is 19.459 modulo 360, the wheel's two pockets with
        // 0 at position 0.
        QCOMPARE(f.ball->startValue().toDouble(), 1128.648648648649);
        QCOMPARE(f.ball->endValue().toDouble(), -1419.540540540541);
        f.view->finish_throw_now();
        QCOMPARE(finished.count(), 2);
        QCOMPARE(f.wheel_item()->rotation(), 2 * french_pocket);
    }

    // Operations: "t<n>:<offset>" a throw, "s<n>" set_throw, "h" a hand
    // change, "w+"/"w-" wheel disabled on/off, "q+"/"q-" supershort on/off.
    // The directions follow the rule: the wheel's alternates after every
    // throw in which it turns and after every throw with the supershort game
    // on (positioning ones included) unless the wheel is disabled, the ball's
    // after every throw; a hand change adds one of each.
    void invariants_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("operations");
        const char *sequences[][2] = {
            {"throws", "t32:4 t0:2 t26:36 t17:0 t5:19 t11:1 t36:30"},
            {"positioning", "s17 t4:5 s9 s9 t12:8 s0 t20:3"},
            {"hand changes", "t7:3 h t30:11 t2:6 h h t14:35 s33 h t8:1"},
            {"wheel disabled", "t3:6 w+ t15:9 t22:2 s1 h t10:7 w- t29:5 t31:4"},
            {"supershort", "t23:12 q+ t6:8 s9 t34:1 h t13:30 q- t19:2 t21:17"},
            {"mixed", "s26 w+ q+ t1:3 w- t2:4 q- h t35:36 s5 t16:0 h t24:10"},
        };
        for (int form : {table_geometry::french_table, table_geometry::american_table}) {
            for (const auto &sequence : sequences) {
                QString operations = QLatin1String(sequence[1]);
                if (form == table_geometry::american_table)
                    operations += QStringLiteral(" t37:37 s37 h t28:9");
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(form == 0 ? "French" : "American",
                                                                     QLatin1String(sequence[0]))))
                    << form << operations;
            }
        }
    }
    void invariants()
    {
        QFETCH(int, form);
        QFETCH(QString, operations);
        wheel_fixture f(form);
        number_collection *numbers = Singleton<number_collection>::instance();
        // a is the width of one pocket in degrees.
        const double a = 360.0 / pockets_of(form);
        QSignalSpy finished(f.view.get(), &wheelWidget::throw_finished);
        // These flags model the directions the view should use for the next throw, updated by the
        // rule above after each operation.
        bool wheel_clockwise = true;
        bool ball_counter_clockwise = false;
        bool disabled = false;
        bool supershort = false;
        int last = 0;
        int throws = 0;

        for (const QString &op : operations.split(QLatin1Char(' '))) {
            // The operation text goes into every failure message to show where the sequence broke.
            const QByteArray where = op.toUtf8();
            const double wheel_before = f.wheel_item()->rotation();
            const char kind = op.at(0).toLatin1();
            // Setting switches start no throw and skip the checks at the end of the loop, the
            // ball's direction flip included.
            if (kind == 'w' || kind == 'q') {
                const bool on = op.at(1) == QLatin1Char('+');
                if (kind == 'w') {
                    disabled = on;
                    f.settings->set_wheel_disabled(on);
                } else {
                    supershort = on;
                    f.settings->set_su_shortthrow_activ(on);
                }
                continue;
            }
            if (kind == 't') {
                // "t32:4" gives number 32 and offset 4.
                last = op.mid(1).section(QLatin1Char(':'), 0, 0).toInt();
                f.offset = op.section(QLatin1Char(':'), 1).toInt();
                f.view->start_throw(last);
                const bool turns = !disabled && !supershort;
                // With supershort on, throw_finished has already fired inside start_throw.
                QVERIFY2(finished.count() == throws + (supershort ? 1 : 0), QByteArray(where).constData());
                QVERIFY2((f.wheel->state() == QAbstractAnimation::Running) == turns, QByteArray(where).constData());
                const double ball_travel = f.ball->endValue().toDouble() - f.ball->startValue().toDouble();
                QVERIFY2((ball_travel < 0) == ball_counter_clockwise, QByteArray(where).constData());
                if (supershort) {
                    QVERIFY2(f.ball->duration() == 0, QByteArray(where).constData());
                } else {
                    QVERIFY2(f.ball->duration() == 17400, QByteArray(where).constData());
                    // A normal throw sends the ball more than three full turns.
                    QVERIFY2(std::fabs(ball_travel) > 1080.0, QByteArray(where).constData());
                }
                if (turns) {
                    const double wheel_travel = f.wheel->endValue().toDouble() - f.wheel->startValue().toDouble();
                    QVERIFY2((wheel_travel > 0) == wheel_clockwise, QByteArray(where).constData());
                    QVERIFY2(std::fabs(wheel_travel) >= 720.0, QByteArray(where).constData());
                }
                f.view->finish_throw_now();
                ++throws;
                // Unless the wheel is disabled, its direction flips after every throw, including
                // supershort throws in which it did not turn.
                if (!disabled)
                    wheel_clockwise = !wheel_clockwise;
                if (disabled || supershort)
                    QVERIFY2(f.wheel_item()->rotation() == wheel_before, QByteArray(where).constData());
            } else if (kind == 's') {
                last = op.mid(1).toInt();
                f.view->set_throw(last);
                if (supershort && !disabled)
                    wheel_clockwise = !wheel_clockwise;
                // Positioning never turns the wheel; only the ball is placed.
                QVERIFY2(f.wheel_item()->rotation() == wheel_before, QByteArray(where).constData());
            } else if (kind == 'h') {
                f.view->change_throw_direction_handchange();
                if (supershort && !disabled)
                    wheel_clockwise = !wheel_clockwise;
                // A hand change flips the wheel once more, on top of any supershort flip.
                wheel_clockwise = !wheel_clockwise;
                QVERIFY2(f.wheel_item()->rotation() == wheel_before, QByteArray(where).constData());
            }
            // The ball alternates after every throw, positioning and hand change; setting switches
            // never reach this line because of the continue.
            ball_counter_clockwise = !ball_counter_clockwise;
            QVERIFY2(finished.count() == throws, QByteArray(where).constData());
            // Positioning and hand changes start no animation, and finished throws leave both
            // animations stopped.
            QVERIFY2(f.wheel->state() == QAbstractAnimation::Stopped, QByteArray(where).constData());
            QVERIFY2(f.ball->state() == QAbstractAnimation::Stopped, QByteArray(where).constData());

            // The wheel stands a whole number of pockets turned, its stored
            // end angle with it, and the ball rests one degree past the
            // number's pocket on the turned wheel.
            const double wheel_angle = f.wheel_item()->rotation();
            const double pockets_turned = wheel_angle / a;
            // The tolerance of 1e-6 allows for floating-point error in the sums of pocket angles.
            QVERIFY2(std::fabs(pockets_turned - std::round(pockets_turned)) < 1e-6, QByteArray(where).constData());
            QVERIFY2(circle_distance(f.wheel->endValue().toDouble(), wheel_angle) < 1e-6, QByteArray(where).constData());
            // After a hand change, last still holds the previous number, so the ball must still
            // lie in that pocket.
            const double pocket = wheel_angle + numbers->get_position_cw(last) * a;
            QVERIFY2(circle_distance(f.ball_item()->rotation() - 1.0, pocket) < 1e-6, QByteArray(where + " ball " + QByteArray::number(f.ball_item()->rotation())).constData());
        }
    }

    void throws_that_end_at_once()
    {
        wheel_fixture f(table_geometry::french_table);
        QSignalSpy finished(f.view.get(), &wheelWidget::throw_finished);
        QSignalSpy ball_started(f.view.get(), &wheelWidget::start_now_ball);
        QSignalSpy wheel_started(f.view.get(), &wheelWidget::start_now_wheel);

        // Positioning places the ball at once: it announces the ball start but neither finishes a
        // throw nor starts the wheel.
        f.view->set_throw(17);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(ball_started.count(), 1);
        QCOMPARE(wheel_started.count(), 0);

        // The ball now runs counter-clockwise (toward negative angles).
        f.offset = 3;
        f.view->start_throw(8);
        QVERIFY(f.ball->endValue().toDouble() < f.ball->startValue().toDouble());
        f.view->finish_throw_now();
        QCOMPARE(finished.count(), 1);

        // With supershort on, throw_finished fires before start_throw returns, which the lambda
        // records.
        f.settings->set_su_shortthrow_activ(true);
        bool finished_inside = false;
        connect(f.view.get(), &wheelWidget::throw_finished, this, [&] { finished_inside = true; });
        f.view->start_throw(25);
        QVERIFY(finished_inside);
        QCOMPARE(finished.count(), 2);
        // start_now_wheel has fired once over both start_throw calls.
        QCOMPARE(wheel_started.count(), 1);
    }

    // A throw ended early leaves the view ready for the next one; without it
    // the next start() on the running ball would be lost.
    void finish_now_ends_a_running_throw()
    {
        wheel_fixture f(table_geometry::american_table);
        QSignalSpy finished(f.view.get(), &wheelWidget::throw_finished);
        f.offset = 9;
        f.view->start_throw(37);
        f.view->finish_throw_now();
        QCOMPARE(finished.count(), 1);
        // Ending early sets both items to their animations' end values.
        QCOMPARE(f.ball_item()->rotation(), f.ball->endValue().toDouble());
        QCOMPARE(f.wheel_item()->rotation(), f.wheel->endValue().toDouble());
        f.view->finish_throw_now();   // nothing runs: nothing happens
        QCOMPARE(finished.count(), 1);
        f.view->start_throw(2);
        QCOMPARE(f.ball->state(), QAbstractAnimation::Running);
        f.view->finish_throw_now();
        QCOMPARE(finished.count(), 2);
    }

    // The ball in the grab must lie in the pocket that the picture draws for
    // the number: the pocket under the ball and every pocket around from it
    // have the colours of the numbers in wheel order. This catches the wheel
    // picture and the position table drifting apart.
    void pictures_and_angles_agree_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("scale");
        QTest::newRow("French, unscaled") << int(table_geometry::french_table) << 0.0;
        QTest::newRow("French, 0.3") << int(table_geometry::french_table) << 0.3;
        QTest::newRow("American, unscaled") << int(table_geometry::american_table) << 0.0;
        QTest::newRow("American, 0.3") << int(table_geometry::american_table) << 0.3;
    }
    void pictures_and_angles_agree()
    {
        QFETCH(int, form);
        QFETCH(double, scale);
        wheel_fixture f(form, scale);
        f.view->show();
        number_collection *numbers = Singleton<number_collection>::instance();
        const QVector<int> clockwise = numbers->get_wheel_clockwise(form);
        const int pockets = pockets_of(form);
        const double a = 360.0 / pockets;
        // Inside the pocket ring, clear of the ball.
        const double sample_radius = wheelWidget::ball_rest_radius - 15.5;
        // Turn the wheel away from its rest position first.
        f.offset = 11;
        f.view->start_throw(0);
        f.view->finish_throw_now();

        // For the American form, 37 is the 00 pocket, so the numbers run from 0 to pockets − 1.
        for (int number = 0; number < pockets; ++number) {
            // set_throw moves only the ball, so the wheel keeps its 11-pocket turn for every
            // number.
            f.view->set_throw(number);
            const grabbed_wheel g = grab_wheel(f);
            if (number == 26 && scale == 0.0)
                corvane_test::keep_grab(g.image, form == 0 ? QStringLiteral("wheel_french_26")
                                                           : QStringLiteral("wheel_american_26"));
            const QByteArray where = QByteArray::number(number);
            const double ball = ball_angle(g);
            QVERIFY2(!qIsNaN(ball), QByteArray(where).constData());

            const shade under_ball = g.shade_at(sample_radius, ball);
            QVERIFY2(under_ball == shade_of_number(number), QByteArray(where).constData());
            double from = ball;
            double to = ball;
            // Walk outward in 0.1° steps while the colour matches the ball's pocket, stopping
            // after one pocket width (about 9.73° on the French wheel).
            while (g.shade_at(sample_radius, from - 0.1) == under_ball && ball - from < a)
                from -= 0.1;
            while (g.shade_at(sample_radius, to + 0.1) == under_ball && to - ball < a)
                to += 0.1;
            const double middle = (from + to) / 2.0;
            // The run of the same colour must be narrower than a pocket, and the ball must lie
            // within half a pocket of its middle.
            QVERIFY2(to - from < a, QByteArray(where).constData());
            QVERIFY2(std::fabs(ball - middle) < a / 2.0, QByteArray(where).constData());

            const int position = numbers->get_position_cw(number);
            for (int k = 1; k < pockets; ++k) {
                // Stepping k pockets clockwise from the ball's pocket must show the colour of the
                // number k places further on in the clockwise table, wrapping around with the
                // modulo.
                const int expected = clockwise.at((position + k) % pockets);
                QVERIFY2(g.shade_at(sample_radius, middle + k * a) == shade_of_number(expected), QByteArray(where + " pocket " + QByteArray::number(expected)).constData());
            }
        }
    }

    // The pictures lie on the scene's background as they are, as labels
    // with a transparent background show them, turned or not.
    void pictures_lie_on_the_scene_as_they_are_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("number");
        QTest::newRow("French, unscaled, at rest") << int(table_geometry::french_table) << 0.0 << -1;
        QTest::newRow("French, unscaled, 26") << int(table_geometry::french_table) << 0.0 << 26;
        QTest::newRow("French, 0.3, 5") << int(table_geometry::french_table) << 0.3 << 5;
        QTest::newRow("American, unscaled, 17") << int(table_geometry::american_table) << 0.0 << 17;
    }
    void pictures_lie_on_the_scene_as_they_are()
    {
        QFETCH(int, form);
        QFETCH(double, scale);
        QFETCH(int, number);
        wheel_fixture f(form, scale);
        f.view->show();
        // −1 leaves the wheel at rest; any other number first turns it seven pockets on.
        if (number >= 0) {
            f.offset = 7;
            f.view->start_throw(number);
            f.view->finish_throw_now();
        }
        const QImage shown = f.view->grab().toImage();
        for (QPropertyAnimation *animation : {f.wheel, f.ball}) {
            QLabel *label = f.label(animation);
            // With the system background back on and a transparent style, the scene shows through
            // the labels; the second grab must equal the first, so the labels as built paint
            // nothing over the scene but their pictures.
            label->setAttribute(Qt::WA_NoSystemBackground, false);
            label->setStyleSheet(QStringLiteral("background: transparent"));
        }
        // The viewport is repainted before the second grab so that the changed labels are drawn.
        f.view->viewport()->update();
        QCOMPARE(shown, f.view->grab().toImage());
    }

    void mouse()
    {
        wheel_fixture f(table_geometry::french_table);
        f.view->show();
        QSignalSpy manual_throw(f.view.get(), &wheelWidget::doubleMouseEventTriggerd);
        QSignalSpy choose(f.view.get(), &wheelWidget::select_number_by_user_trigger);
        f.offset = 5;
        f.view->start_throw(14);
        // While a throw runs, right and left presses emit nothing.
        QTest::mousePress(f.view->viewport(), Qt::RightButton);
        QTest::mousePress(f.view->viewport(), Qt::LeftButton);
        QCOMPARE(manual_throw.count(), 0);
        QCOMPARE(choose.count(), 0);
        f.view->finish_throw_now();
        // Once the throw has finished, a right press asks for a manual throw and a left press for
        // a number chosen by the user; the middle button does neither.
        QTest::mousePress(f.view->viewport(), Qt::RightButton);
        QCOMPARE(manual_throw.count(), 1);
        QCOMPARE(choose.count(), 0);
        QTest::mousePress(f.view->viewport(), Qt::LeftButton);
        QCOMPARE(choose.count(), 1);
        QTest::mousePress(f.view->viewport(), Qt::MiddleButton);
        QCOMPARE(manual_throw.count(), 1);
        QCOMPARE(choose.count(), 1);
    }
};

CORVANE_TEST_MAIN(tst_wheel_widget)
#include "tst_wheel_widget.moc"
