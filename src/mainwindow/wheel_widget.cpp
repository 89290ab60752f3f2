/*
 * Runs a throw as two rotation animations over proxied pictures in a graphics scene. The wheel
 * turns its base turn plus a random number of pockets, and the ball travels its rounds to the
 * angle of the chosen number's pocket on the turned wheel. start_throw computes both end angles
 * from the stored wheel offset and the number's position. Each finished handler turns its end
 * angle into the next start angle and flips its direction, so successive throws alternate. A
 * positioning throw (set_throw, hand change) moves the ball in 0 ms without turning the wheel, and
 * ends without throw_finished.
 */
#include "mainwindow/wheel_widget.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QRandomGenerator>

#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "mainwindow/scaled_table_picture.h"

namespace {

// f is the fraction to shrink by: picture_side 401 at f = 0.1 gives 360.9.
double scaled(double v, double f)
{
    return v - v * f;
}

} // namespace

wheelWidget::wheelWidget(QWidget *parent, double scale, int table_form, random_offset_source random_offset)
    : QGraphicsView(parent)
    , m_setting(Singleton<setting>::instance())
    , m_number_collection(Singleton<number_collection>::instance())
    , m_table_form(table_form)
    , m_pockets(table_form == table_geometry::french_table ? 37 : 38)
    , m_pocket_angle(360.0 / m_pockets)
    , m_scale(scale)
    , m_random(std::move(random_offset))
{
    if (!m_random)
        m_random = [](int pockets) { return static_cast<int>(QRandomGenerator::global()->bounded(pockets)); };
    m_ball_end_angle = -m_pocket_angle;

    // The viewport stays the plain raster one: it turns the two pictures at
    // the animation's full rate, where an OpenGL one under a software
    // renderer composes the whole window for every frame and, when it is
    // made, holds the window for a third of a second.
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setInteractive(false);
    setCacheMode(QGraphicsView::CacheBackground);

    auto *scene = new QGraphicsScene(this);
    // The scene is exactly the scaled wheel picture, so the view shows nothing beyond it.
    const double side = scaled(picture_side, scale);
    scene->setSceneRect(0, 0, side, side);
    setScene(scene);

    QGraphicsProxyWidget *wheel = add_picture(wheel_picture(table_form));
    wheel->setPos(0, 0);
    // The proxy's size is the label's fixed size, which is the picture's size, so this origin is
    // the wheel's centre.
    wheel->setTransformOriginPoint(wheel->size().width() / 2.0, wheel->size().height() / 2.0);

    QGraphicsProxyWidget *ball = add_picture(QStringLiteral(":/general/grafik/ball/ball2.png"));
    ball->setPos(scaled(ball_left, scale), scaled(ball_top, scale));
    // The ball turns about a point in its own coordinates that lies on the wheel's centre, so its
    // rotation carries it around the pocket ring.
    ball->setTransformOriginPoint(scaled(ball_centre_x, scale), scaled(ball_centre_y, scale));

    m_wheel_animation = new QPropertyAnimation(wheel, "rotation", this);
    m_wheel_animation->setObjectName(QStringLiteral("wheel_animation"));
    m_wheel_animation->setDuration(throw_duration_ms);
    m_wheel_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_wheel_animation->setStartValue(m_wheel_start_angle);
    m_wheel_animation->setEndValue(m_wheel_end_angle);

    m_ball_animation = new QPropertyAnimation(ball, "rotation", this);
    m_ball_animation->setObjectName(QStringLiteral("ball_animation"));
    m_ball_animation->setEasingCurve(QEasingCurve::OutQuad);

    connect(this, &wheelWidget::start_now_wheel, m_wheel_animation, [this] { m_wheel_animation->start(); });
    connect(this, &wheelWidget::start_now_ball, m_ball_animation, [this] { m_ball_animation->start(); });
    connect(m_wheel_animation, &QPropertyAnimation::finished, this, &wheelWidget::animation_wheel_finish);
    connect(m_ball_animation, &QPropertyAnimation::finished, this, &wheelWidget::animation_ball_finish);
}

QString wheelWidget::wheel_picture(int table_form)
{
    return table_form == table_geometry::french_table ? QStringLiteral(":/wheel/grafik/wheel/wheel33_F.png")
                                                      : QStringLiteral(":/wheel/grafik/wheel/wheel33_A.png");
}

QGraphicsProxyWidget *wheelWidget::add_picture(const QString &resource)
{
    QPixmap picture = read_picture(resource);
    if (m_scale != 0.0) {
        // Each side loses its truncated share: a 401-pixel side at scale 0.1 becomes 401 - 40 =
        // 361.
        const int w = picture.width() - static_cast<int>(picture.width() * m_scale);
        const int h = picture.height() - static_cast<int>(picture.height() * m_scale);
        picture = picture.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    auto *label = new QLabel;
    // Shown through a proxy, the label is a window of its own, whose
    // background would be filled; the picture lies on the scene's as is.
    label->setAttribute(Qt::WA_NoSystemBackground);
    label->setPixmap(picture);
    // The label is exactly the picture, so that its centre is the picture's.
    label->setFixedSize(picture.size());
    return scene()->addWidget(label);
}

void wheelWidget::start_throw(int number)
{
    const int pockets = m_pockets;
    const double a = m_pocket_angle;
    const bool supershort = m_setting->get_su_shortthrow_activ();
    const bool wheel_disabled = m_setting->get_wheel_disabled();

    m_last_number = number;
    // Zero rounds and zero duration make the ball jump straight to its pocket.
    if (m_positioning || supershort) {
        m_ball_rounds = 0;
        m_ball_animation->setDuration(0);
    } else {
        m_ball_rounds = 3;
        m_ball_animation->setDuration(throw_duration_ms);
    }
    m_throw_number = number;
    // The modulo keeps the offset below the pocket count even when a source returns more.
    m_random_offset = m_positioning || wheel_disabled || supershort ? 0 : m_random(pockets) % pockets;

    if (m_wheel_direction) {
        m_wheel_offset += m_random_offset;
        // Wraps the offset: with 37 pockets, offset 30 plus 10 gives 40, stored as 3.
        if (m_wheel_offset > pockets)
            m_wheel_offset -= pockets;
    } else {
        // Wraps the other way: offset 2 minus 10 gives -8, stored as 29 with 37 pockets.
        m_wheel_offset -= m_random_offset;
        if (m_wheel_offset < 0)
            m_wheel_offset += pockets;
    }

    if (!m_positioning) {
        const double stands = m_wheel_animation->currentValue().toDouble();
        // With a pocket angle of 9.73 and a random offset of 5, the turn is 48.6 + 720 = 768.6
        // degrees, added to or taken from the wheel's current angle.
        const double turn = m_random_offset * a + m_wheel_turn;
        m_wheel_end_angle = m_wheel_direction ? stands + turn : stands - turn;
    }

    const int cw = m_number_collection->get_position_cw(m_throw_number);
    const int ccw = m_number_collection->get_position_ccw(m_throw_number);
    if (m_ball_direction)
        m_ball_end_angle = (cw + m_wheel_offset - pockets) * a - 360.0 * m_ball_rounds;
    else
        m_ball_end_angle = 360.0 * m_ball_rounds - (ccw - m_wheel_offset - pockets) * a;

    m_wheel_animation->setStartValue(m_wheel_start_angle);
    m_wheel_animation->setEndValue(m_wheel_end_angle);
    m_ball_animation->setStartValue(m_ball_start_angle);
    m_ball_animation->setEndValue(m_ball_end_angle + 1.0);

    // A ball animation of 0 ms ends inside start_now_ball(), and with it
    // (for a supershort throw) the whole throw.
    if (wheel_disabled) {
        // With the wheel disabled the random offset is 0, so only the ball runs and the wheel
        // keeps its angle.
        emit start_now_ball();
    } else if (supershort) {
        // No wheel animation runs, so no finished signal comes for it; its start angle and
        // direction are advanced here instead.
        m_wheel_start_angle = m_wheel_end_angle;
        m_wheel_direction = !m_wheel_direction;
        emit start_now_ball();
    } else {
        // In a positioning throw the wheel is not started, and its end angle stays as it was.
        if (!m_positioning)
            emit start_now_wheel();
        emit start_now_ball();
    }
}

void wheelWidget::set_throw(int number)
{
    // start_throw reads this flag to skip rounds and randomness; animation_ball_finish clears it
    // instead of emitting throw_finished.
    m_positioning = true;
    start_throw(number);
}

void wheelWidget::change_throw_direction_handchange()
{
    m_positioning = true;
    start_throw(m_last_number);
    // The wheel is not animated in a positioning throw, so its direction flips here, as it would
    // after a wheel animation.
    m_wheel_start_angle = m_wheel_end_angle;
    m_wheel_direction = !m_wheel_direction;
}

void wheelWidget::animation_wheel_finish()
{
    // The next throw starts the wheel where it stopped, turning the other way.
    m_wheel_start_angle = m_wheel_end_angle;
    m_wheel_direction = !m_wheel_direction;
}

void wheelWidget::animation_ball_finish()
{
    m_ball_direction = !m_ball_direction;
    // The next travel starts a full round beyond the pocket on the side it
    // runs from, so that it never starts short of its end.
    m_ball_start_angle = m_ball_end_angle;
    if (m_ball_direction) {
        // Example: an end angle of -1313.5 is raised by 360 until it reaches 486.5.
        while (m_ball_start_angle < 360.0)
            m_ball_start_angle += 360.0;
    } else {
        while (m_ball_start_angle > -360.0)
            m_ball_start_angle -= 360.0;
    }
    // A positioning throw ends silently; clearing the flag makes the next start_throw a normal
    // throw.
    if (m_positioning) {
        m_positioning = false;
        return;
    }
    emit throw_finished();
}

void wheelWidget::finish_throw_now()
{
    // The wheel first: when throw_finished() comes, the wheel has stopped too.
    for (QPropertyAnimation *animation : {m_wheel_animation, m_ball_animation}) {
        // Setting a running animation to its total duration ends it, and it emits finished, so the
        // end handlers run.
        if (animation->state() != QAbstractAnimation::Stopped)
            animation->setCurrentTime(animation->totalDuration());
    }
}

void wheelWidget::mousePressEvent(QMouseEvent *event)
{
    // Clicks are ignored only while the wheel turns; during a ball-only throw they still reach the
    // signals.
    if (m_wheel_animation->state() == QAbstractAnimation::Running)
        return;
    if (event->button() == Qt::RightButton)
        emit doubleMouseEventTriggerd();
    else if (event->button() == Qt::LeftButton)
        emit select_number_by_user_trigger();
}
