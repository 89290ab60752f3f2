#include "mainwindow/jeton_button.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "game/general_player.h"

namespace {

int scaled(double v, double f)
{
    return static_cast<int>(v - f * v);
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

void jeton_button::paintEvent(QPaintEvent *)
{
    const QPixmap picture(picture_resource(m_info.player, m_info.picture));
    if (picture.isNull())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_scale != 0.0) {
        painter.drawPixmap(0, 0, picture.scaled(scaled(picture.width(), m_scale), scaled(picture.height(), m_scale),
                                                Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        painter.drawPixmap(0, 0, picture);
    }

    // The stake fills the square inscribed in the chip's circle.
    const int c = picture.width() / 2;
    const int r = scaled(c, m_scale);
    const int near_edge = static_cast<int>(r - r * 0.7071068);
    const int far_edge = static_cast<int>(r + r * 0.7071068);
    const QRect area(QPoint(near_edge, near_edge), QPoint(far_edge + 1, far_edge));
    const QString text = QString::number(static_cast<qint64>(m_info.count) * m_info.value);
    const int flags = Qt::AlignCenter | Qt::TextDontClip;

    painter.setPen(m_info.system_set ? Qt::red : Qt::black);
    QFont font = m_font;
    painter.setFont(font);
    const QRect measured = painter.boundingRect(area, flags, text);
    if (measured.width() > 0 && measured.height() > 0) {
        const float k = std::min(static_cast<float>(area.width()) / measured.width(),
                                 static_cast<float>(area.height()) / measured.height());
        font.setPointSizeF(font.pointSizeF() * k);
        painter.setFont(font);
    }
    painter.drawText(area, flags, text);
}
