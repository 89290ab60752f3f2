/*
 * Paints the wheel once into an off-screen pixmap in the constructor: the coloured ring pockets, a
 * white inner disc over them, and the pocket numbers. After that it only paints blue wedges onto
 * the disc or whitens the disc again, and paintEvent copies the pixmap to the screen. Every square
 * and font goes through scaled(), so the picture follows the display scale read at construction. A
 * replay keeps the rows still to draw, a count for each row and the highest value. Each timer tick
 * takes one row, lengthens its wedge by one hit and reports the row, until the list runs out or a
 * stop was requested.
 */
#include "charts/wheel_distribution_widget.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "app/dialog_layout_control.h"
#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"

namespace {

// The geometry on the unscaled picture: the pocket ring, the inner disc and
// the wedge of a scaled count w = s*c, whose square starts at 233 - w and is
// 2w + 35 wide (a radius of about 17.5 + w).
constexpr int ring_left = 3;
// The ring leaves 3 pixels on each side of the 501 (3 + 495 + 3), and the disc leaves a 30-pixel
// band inside it for the pockets.
constexpr int ring_side = 495;
constexpr int disc_left = 33;
constexpr int disc_side = 435;
// 233 plus half the 35-pixel hub is 250.5, the picture's centre, so a wedge of length zero is a
// small hub there.
constexpr int wedge_origin = 233;
constexpr int wedge_hub = 35;
// A wedge ends at the inner disc's edge. A count above the highest value it
// was scaled for would otherwise paint over the pockets, where clearing the
// disc never reaches.
constexpr double longest_wedge = 200.0;
// A count equal to the highest value gets 200 units: 233 - 200 = 33 and 2*200 + 35 = 435, which is
// exactly the disc square.
constexpr double full_wedge = 200.0;
constexpr int highest_without_hits = 10;   // scale 20: a single hit gives a radius of 37.5

// The wheel row of the second green pocket, used only when the table form is American.
constexpr int american_zero_row = 19;
constexpr int number_points = 9;
const QColor ground(240, 240, 240);

} // namespace

wheel_distribution_widget::wheel_distribution_widget(QWidget *parent)
    : QWidget(parent)
{
    m_numbers = Singleton<number_collection>::instance();
    m_settings = Singleton<setting>::instance();
    m_scale_fraction = m_settings->get_scr_res_scale();

    const int side = scaled(unscaled_side);
    m_picture = QPixmap(side, side);
    m_picture.fill(ground);

    const bool american = m_settings->get_table_form() != 0;
    m_row_count = american ? 38 : 37;
    m_angle_step = 360.0 / m_row_count;
    // Qt counts angles anticlockwise from three o'clock. With 37 rows the step is about 9.73
    // degrees, so row 0 runs from about 85.14 to 94.86, centred on 90.
    m_start_angle = 90.0 - 180.0 / m_row_count;

    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    const QRect ring = ring_square();
    // Row 0 is green, and so is row 19 on an American wheel; otherwise even rows are red and odd
    // rows black.
    for (int row = 0; row < m_row_count; ++row) {
        if (row == 0 || (american && row == american_zero_row))
            painter.setBrush(Qt::darkGreen);
        else
            painter.setBrush(row % 2 == 0 ? Qt::red : Qt::black);
        painter.drawPie(ring, pie_start(row), pie_span());
    }
    // White pies of the same angles leave only the pocket band coloured; the numbers come last so
    // that neither fill covers them.
    painter.setBrush(Qt::white);
    const QRect disc = disc_square();
    for (int row = 0; row < m_row_count; ++row)
        painter.drawPie(disc, pie_start(row), pie_span());
    draw_pocket_numbers(painter);
    painter.end();

    m_timer = new QTimer(this);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &wheel_distribution_widget::draw_dyn_one_segement);
}

wheel_distribution_widget::~wheel_distribution_widget()
{
    m_timer->stop();
}

int wheel_distribution_widget::scaled(double v) const
{
    // v is cut to an int before scaling, so fractional lengths lose their fraction here.
    return dialog_layout_control::scale_value(int(v), m_scale_fraction);
}

QRect wheel_distribution_widget::scaled_square(double left, double side) const
{
    const int corner = scaled(left);
    const int length = scaled(side);
    return QRect(corner, corner, length, length);
}

QRect wheel_distribution_widget::ring_square() const
{
    return scaled_square(ring_left, ring_side);
}

QRect wheel_distribution_widget::disc_square() const
{
    return scaled_square(disc_left, disc_side);
}

QRect wheel_distribution_widget::wedge_square(int count, double wedge_scale) const
{
    // At scale 20 a count of 3 gives length 60, a square at 173 with side 155; a count of 15 gives
    // 300, clamped to 200, which is the disc square.
    const double length = std::min(wedge_scale * count, longest_wedge);
    const int a = qRound(length);
    const int d = qRound(2 * length);
    return scaled_square(wedge_origin - a, d + wedge_hub);
}

int wheel_distribution_widget::pie_start(int row) const
{
    // Angles are in sixteenths of a degree: with 37 rows, row 0 starts at qRound(85.135*16) =
    // 1362, and every pie spans qRound(9.73*16) = 156.
    return qRound((row * m_angle_step + m_start_angle) * 16);
}

int wheel_distribution_widget::pie_span() const
{
    return qRound(m_angle_step * 16);
}

void wheel_distribution_widget::set_wheel_type(int wheel_type)
{
    m_wheel_type = wheel_type;
}

void wheel_distribution_widget::set_delay(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

int wheel_distribution_widget::delay() const
{
    return m_timer->interval();
}

bool wheel_distribution_widget::replaying() const
{
    return m_timer->isActive();
}

void wheel_distribution_widget::begin_wedges(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::blue);
}

void wheel_distribution_widget::draw_wedge(QPainter &painter, int row, int count, double wedge_scale)
{
    painter.drawPie(wedge_square(count, wedge_scale), pie_start(row), pie_span());
}

void wheel_distribution_widget::draw_distribution(const QList<int> &hits, int highest)
{
    QPainter painter(&m_picture);
    begin_wedges(painter);
    // Highest 8 gives 25 units a hit, so a row with 8 hits reaches the disc edge; highest 0 falls
    // back to 200/10 = 20.
    const double wedge_scale = highest > 0 ? full_wedge / highest : full_wedge / highest_without_hits;
    // The row count here comes from set_wheel_type, not from the table form read in the
    // constructor.
    const int rows = m_wheel_type != 0 ? 38 : 37;
    for (int row = 0; row < rows && row < hits.size(); ++row) {
        if (hits.at(row) > 0)
            draw_wedge(painter, row, hits.at(row), wedge_scale);
    }
    painter.end();
    update();
}

void wheel_distribution_widget::clear_distribution()
{
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QRect disc = disc_square();
    for (int row = 0; row < m_row_count; ++row)
        painter.drawPie(disc, pie_start(row), pie_span());
    painter.end();
    update();
}

// The pocket points are laid out for numbers of 9 points, each centred in
// its pocket; the size shrinks with the picture like the dialogs' fonts.
QFont wheel_distribution_widget::number_font() const
{
    QFont numbers = font();
    // Without a display scale the 9 points are used unchanged; with one, the scaled size gets one
    // point added.
    numbers.setPointSize(m_scale_fraction != 0.0 ? scaled(number_points) + 1 : number_points);
    return numbers;
}

// Each number's point is the baseline origin of its text.
void wheel_distribution_widget::draw_pocket_numbers(QPainter &painter)
{
    painter.setPen(QPen(Qt::white, 1));
    painter.setFont(number_font());
    for (int row = 0; row < m_row_count; ++row) {
        const pocket_point pocket = m_numbers->get_pocket_point(row);
        const QString text = pocket.number == 37 ? QStringLiteral("00") : QString::number(pocket.number);
        painter.drawText(QPoint(scaled(pocket.x), scaled(pocket.y)), text);
    }
    update();
}

void wheel_distribution_widget::start_dyn_wheel_distribution(QList<int> single_stat_data_in_wheel_pos,
                                                             int highest_value)
{
    // The list is taken over, and its rows are used from the end, one each tick.
    m_replay_rows = std::move(single_stat_data_in_wheel_pos);
    m_highest_value = highest_value;
    // Counts start at zero and the disc is whitened, so the wedges grow from nothing even after an
    // earlier distribution.
    m_replay_counts.fill(0);
    m_stop_requested = false;
    clear_distribution();
    m_timer->start();
}

void wheel_distribution_widget::stop_dyn_wheel_distribution()
{
    // This only marks the stop; the next tick stops the timer and emits dyn_draw_finished, up to
    // one delay later.
    m_stop_requested = true;
}

void wheel_distribution_widget::draw_dyn_one_segement()
{
    // Only a running replay finishes, so that it reports its end once.
    if (!m_timer->isActive())
        return;
    if (m_replay_rows.isEmpty() || m_stop_requested) {
        m_timer->stop();
        emit dyn_draw_finished();
        return;
    }
    const int row = m_replay_rows.takeLast();
    // A row outside the wheel is dropped without drawing or reporting, and the replay goes on at
    // the next tick.
    if (row < 0 || row >= m_row_count)
        return;
    m_current_row = row;
    // Each hit paints the row's wedge one count longer over the shorter one.
    const int count = ++m_replay_counts[std::size_t(row)];

    QPainter painter(&m_picture);
    begin_wedges(painter);
    // A highest value below 1 is replaced by 10, which gives the same scale 20 as
    // draw_distribution.
    if (m_highest_value < 1)
        m_highest_value = highest_without_hits;
    draw_wedge(painter, row, count, full_wedge / m_highest_value);
    painter.end();

    emit count_number_to_quadrant(general_setting::WHEEL_LIST_SINGLE, nullptr, row);
    update();
}

void wheel_distribution_widget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
