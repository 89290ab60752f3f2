#ifndef WHEEL_WIDGET_H
#define WHEEL_WIDGET_H

#include <functional>

#include <QGraphicsView>

class QGraphicsProxyWidget;
class QPropertyAnimation;
class number_collection;
class setting;

// The animated wheel beside the table. The number of a coup is chosen before
// the throw; the view only turns the wheel picture and runs the ball so that
// it comes to rest in that number's pocket, then reports throw_finished().
//
// Angles are in degrees, clockwise on the screen, and are rotations of the
// whole picture about its centre. The wheel picture shows pocket 0 at the top
// and the pocket of clockwise position k (number_collection) k pocket angles
// clockwise from it. The wheel's angle always equals the wheel offset times
// the pocket angle (mod 360) and each ball end angle is the pocket's angle on
// the turned wheel, so wheel, ball and the stored angles stay in step across
// throws, positioning throws and hand changes.
class wheelWidget : public QGraphicsView
{
    Q_OBJECT

public:
    // Pockets by which the wheel turns beyond its two full turns: called with
    // the number of pockets N, returns a value from 0 to N - 1.
    using random_offset_source = std::function<int(int pockets)>;

    static constexpr int throw_duration_ms = 17400;
    // Geometry of the unscaled pictures: the wheel picture is square, the
    // ball picture sits at (ball_left, ball_top) over it and turns about its
    // own point (ball_centre_x, ball_centre_y), the wheel's centre; so the
    // ball rests ball_rest_radius from the centre, where the pockets lie.
    static constexpr int picture_side = 401;
    static constexpr int ball_side = 15;
    static constexpr int ball_left = 192;
    static constexpr int ball_top = 40;
    static constexpr int ball_centre_x = 9;
    static constexpr int ball_centre_y = 161;
    static constexpr double ball_rest_radius = ball_centre_y - ball_side / 2.0;

    // The resource of the wheel picture of a table form.
    static QString wheel_picture(int table_form);

    // An empty source draws from the global random generator.
    wheelWidget(QWidget *parent, double scale, int table_form, random_offset_source random_offset = {});

    // Ends a running throw at once: both animations jump to their end values
    // and their end handling runs as after a normal end, so throw_finished()
    // comes as usual. Without it a throw started while the old ball still
    // runs would never start (start() on a running animation does nothing).
    void finish_throw_now();

public slots:
    void start_throw(int number);
    void set_throw(int number);
    void change_throw_direction_handchange();
    void animation_wheel_finish();
    void animation_ball_finish();

signals:
    void start_now_wheel();
    void start_now_ball();
    void throw_finished();
    void doubleMouseEventTriggerd();
    void select_number_by_user_trigger();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QGraphicsProxyWidget *add_picture(const QString &resource);

    double m_wheel_turn = 720.0;
    double m_wheel_start_angle = 0.0;
    double m_wheel_end_angle = 720.0;
    double m_ball_start_angle = 0.0;
    double m_ball_end_angle = 0.0;
    QPropertyAnimation *m_wheel_animation = nullptr;
    QPropertyAnimation *m_ball_animation = nullptr;
    int m_last_number = 0;
    int m_throw_number = 0;
    int m_random_offset = 0;
    int m_wheel_offset = 0;
    setting *m_setting;
    int m_ball_rounds = 0;
    number_collection *m_number_collection;
    bool m_positioning = false;
    int m_table_form;
    int m_pockets;
    double m_pocket_angle;
    bool m_wheel_direction = true;
    bool m_ball_direction = false;
    double m_scale;
    random_offset_source m_random;
};

#endif // WHEEL_WIDGET_H
