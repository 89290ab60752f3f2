#ifndef WHEEL_DISTRIBUTION_WIDGET_H
#define WHEEL_DISTRIBUTION_WIDGET_H

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <array>

#include "app/general_setting.h"

class QPainter;
class QPaintEvent;
class QTimer;
class number_collection;
class setting;

// The wheel seen from above: a ring of coloured pockets with the pocket
// numbers, and inside it one blue wedge a pocket whose length follows the
// pocket's hits. Everything is painted into an off-screen picture that the
// widget copies to the screen, so wedges stay until painted over.
//
// Rows are the wheel rows of number_collection: row 0 is the pocket 0, the
// rows run anticlockwise, row 0 centred at the top. The picture is 501
// pixels square less the display scale; every length v is drawn as
// trunc(v - f*v).
//
// A replay draws one row a timer tick, from the end of its list, and
// reports each drawn row through count_number_to_quadrant. It ends with
// dyn_draw_finished at the tick that finds the list empty or a stop
// requested; a tick while no replay runs does nothing.
class wheel_distribution_widget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int unscaled_side = 501;
    static constexpr int max_rows = 39;

    explicit wheel_distribution_widget(QWidget *parent = nullptr);
    ~wheel_distribution_widget() override;

    void set_wheel_type(int wheel_type);   // non-zero: American
    void set_delay(int milliseconds);      // also during a replay
    // Wedges for the rows with hits, a full-length wedge for `highest`
    // (scale 20 when it is 0); existing wedges stay. Missing rows count 0.
    void draw_distribution(const QList<int> &hits, int highest);
    // Whitens the inner disc, taking every wedge away.
    void clear_distribution();
    void draw_pocket_numbers(QPainter &painter);
    QFont number_font() const;

    const QPixmap &picture() const { return m_picture; }
    int delay() const;
    bool replaying() const;
    int row_count() const { return m_row_count; }
    // The ring's and the inner disc's squares and the wedge square of a count
    // at a wedge scale, in picture pixels.
    QRect ring_square() const;
    QRect disc_square() const;
    QRect wedge_square(int count, double wedge_scale) const;

public slots:
    void start_dyn_wheel_distribution(QList<int> single_stat_data_in_wheel_pos, int highest_value);
    void stop_dyn_wheel_distribution();
    void draw_dyn_one_segement();

signals:
    void dyn_draw_finished();
    void count_number_to_quadrant(general_setting::setting_wheel_list_type list_type, QList<int> *list, int row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int scaled(double v) const;
    QRect scaled_square(double left, double side) const;
    int pie_start(int row) const;
    int pie_span() const;
    void begin_wedges(QPainter &painter);
    void draw_wedge(QPainter &painter, int row, int count, double wedge_scale);

    QPixmap m_picture;
    double m_angle_step = 0.0;
    double m_start_angle = 0.0;
    QTimer *m_timer = nullptr;
    int m_wheel_type = 0;
    QList<int> m_replay_rows;
    std::array<int, max_rows> m_replay_counts{};
    int m_highest_value = 0;
    int m_current_row = 0;
    number_collection *m_numbers = nullptr;
    setting *m_settings = nullptr;
    int m_row_count = 37;
    bool m_stop_requested = false;
    double m_scale_fraction = 0.0;
};

#endif // WHEEL_DISTRIBUTION_WIDGET_H
