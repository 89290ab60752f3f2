#include "mainwindow/jeton_button.h"

#include <algorithm>

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "game/general_player.h"
#include "mainwindow/scaled_table_picture.h"
#include "mainwindow/text_painting.h"

namespace {

int scaled(double v, double f)
{
    return static_cast<int>(v - f * v);
}

// What the size fitted to a stake depends on.
struct fitted_key
{
    QString text;
    int point_size;
    int dpi;
    QSize area;

    bool operator==(const fitted_key &other) const
    {
        return point_size == other.point_size && dpi == other.dpi && area == other.area && text == other.text;
    }
};

uint qHash(const fitted_key &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash((key.point_size << 20) ^ (key.dpi << 10) ^ key.area.width(), seed)
           ^ ::qHash(key.area.height(), seed);
}

} // namespace

QString jeton_button::picture_resource(int player, const QString &suffix)
{
    if (!general_player::is_player(player))
        return QString();
    return QStringLiteral(":/jeton/grafik/jeton/jeton_") + QString::number(player + 1) + suffix;
}

jeton_button::jeton_button(const jeton_info &info, double scale, QWidget *parent)
    : QPushButton(parent)
    , m_info(info)
    , m_scale(scale)
    , m_left_timer(new QTimer(this))
    , m_right_timer(new QTimer(this))
{
    m_left_timer->setInterval(repeat_interval_ms);
    m_right_timer->setInterval(repeat_interval_ms);
    connect(m_left_timer, &QTimer::timeout, this, &jeton_button::left_click_increase_value);
    connect(m_right_timer, &QTimer::timeout, this, &jeton_button::right_click_increase_value);

    const int side = scaled(chip_side, scale);
    setGeometry(info.pos.x(), info.pos.y(), side, side);
    // A chip on the table is not a keyboard control.
    setFocusPolicy(Qt::NoFocus);

    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(std::max(1, scaled(20, scale)));
    m_font.setWeight(QFont::Bold);
    load_picture();
}

void jeton_button::increase_count(int n)
{
    m_info.count += n;
    update();
}

void jeton_button::set_chips(int value, int count)
{
    m_info.value = value;
    m_info.count = count;
    update();
}

void jeton_button::renew(const jeton_info &info)
{
    const bool same_picture = info.player == m_info.player && info.picture == m_info.picture;
    const bool same_look = same_picture && qint64(info.count) * info.value == qint64(m_info.count) * m_info.value
                           && info.system_set == m_info.system_set;
    m_info = info;
    if (!same_picture)
        load_picture();
    if (pos() != info.pos)
        move(info.pos);
    if (!same_look)
        update();
}

void jeton_button::decrease_count()
{
    m_info.count -= 1;
    update();
}

void jeton_button::stop_repeat_timers()
{
    if (m_left_timer->isActive())
        m_left_timer->stop();
    if (m_right_timer->isActive())
        m_right_timer->stop();
}

void jeton_button::left_click_increase_value()
{
    jeton_info request = m_info;
    request.count = 1;
    emit request_increaseJeton(request);
}

void jeton_button::right_click_increase_value()
{
    emit request_decreaseJeton(m_info);
}

// The push button's own press handling is left out on purpose: a stack shows
// no pressed look and emits no click.
void jeton_button::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_left_timer->start();
        left_click_increase_value();
    } else {
        m_right_timer->start();
        right_click_increase_value();
    }
}

void jeton_button::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_left_timer->stop();
    else
        m_right_timer->stop();
}

// The chip picture and its unscaled half width, read once: every stack
// repaints whenever a chip near it comes or goes.
void jeton_button::load_picture()
{
    const QString resource = picture_resource(m_info.player, m_info.picture);
    const QPixmap unscaled = scaled_table_picture(resource, 0.0);
    m_half_width = unscaled.width() / 2;
    m_picture = m_scale != 0.0 ? scaled_table_picture(resource, m_scale) : unscaled;
}

void jeton_button::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawPixmap(0, 0, m_picture);

    // The stake fills the square inscribed in the chip's circle.
    const int c = m_half_width;
    const int r = scaled(c, m_scale);
    const int near_edge = static_cast<int>(r - r * 0.7071068);
    const int far_edge = static_cast<int>(r + r * 0.7071068);
    const QRect area(QPoint(near_edge, near_edge), QPoint(far_edge + 1, far_edge));
    const QString text = QString::number(static_cast<qint64>(m_info.count) * m_info.value);
    const int flags = Qt::AlignCenter | Qt::TextDontClip;

    painter.setPen(m_info.system_set ? Qt::red : Qt::black);
    QFont font = m_font;
    // Measuring lays the text out as drawing does: the size found for a
    // stake in a square (the font follows the scale) is kept.
    static QHash<fitted_key, qreal> fitted_sizes;
    const fitted_key key{text, font.pointSize(), painter.device()->logicalDpiY(), area.size()};
    auto fitted = fitted_sizes.constFind(key);
    if (fitted == fitted_sizes.cend()) {
        painter.setFont(font);
        qreal size = 0.0;
        const QRect measured = painter.boundingRect(area, flags, text);
        if (measured.width() > 0 && measured.height() > 0) {
            const float k = std::min(static_cast<float>(area.width()) / measured.width(),
                                     static_cast<float>(area.height()) / measured.height());
            size = font.pointSizeF() * k;
        }
        fitted = fitted_sizes.insert(key, size);
    }
    if (fitted.value() > 0.0)
        font.setPointSizeF(fitted.value());
    painter.setFont(font);
    draw_text_with_kept_layout(painter, area, flags, text);
}
