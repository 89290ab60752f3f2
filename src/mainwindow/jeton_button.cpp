#include "mainwindow/jeton_button.h"
#include "mainwindow/kept_until_application_ends.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "game/general_player.h"
#include "mainwindow/picture_painting.h"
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

// All a stack's pixels follow but what lies beneath it.
struct chip_look
{
    qint64 picture = 0;   // the chip picture's cache key
    QPoint place;         // on the image painted on: the pixels beneath differ from place to place
    QFont font;
    QSize size;
    double scale = 0.0;
    int half_width = 0;
    int dpi = 0;
    int format = 0;   // of the image painted on
    bool system_set = false;
    bool right_to_left = false;

    bool operator==(const chip_look &o) const
    {
        return place == o.place && picture == o.picture && size == o.size && scale == o.scale && half_width == o.half_width
               && dpi == o.dpi && format == o.format && system_set == o.system_set
               && right_to_left == o.right_to_left && font == o.font;
    }
};

struct kept_chip
{
    chip_look look;
    QImage beneath;
    QImage pixels;
};

// A system game bets the same stakes on the same places coup after coup:
// a few dozen pictures of about 10 kB each; when full, they are taken anew.
constexpr int kept_chips_max = 256;

struct chip_store
{
    QHash<QString, QVector<kept_chip>> by_text;
    int count = 0;
};

chip_store &kept_chips()
{
    return kept_until_application_ends<chip_store>::get();
}

const QImage *kept_chip_of(const QString &text, const chip_look &look, const QImage &device, const QRect &rect)
{
    chip_store &s = kept_chips();
    const auto found = s.by_text.constFind(text);
    if (found == s.by_text.cend())
        return nullptr;
    for (const kept_chip &kept : *found) {
        if (kept.look == look && same_pixels(device, rect, kept.beneath))
            return &kept.pixels;
    }
    return nullptr;
}

void keep_chip(const QString &text, const chip_look &look, const QImage &beneath, const QImage &pixels)
{
    chip_store &s = kept_chips();
    if (s.count >= kept_chips_max) {
        s.by_text.clear();
        s.count = 0;
    }
    s.by_text[text].append({look, beneath, pixels});
    ++s.count;
}

} // namespace

int jeton_button::kept_picture_count()
{
    const chip_store *chips = kept_until_application_ends<chip_store>::existing();
    return chips ? chips->count : 0;
}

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

// A stack painted whole into the window's backing store keeps its pixels
// with those beneath it; painted again with the same look on the same
// pixels (the next coup's bet on the same place) it copies them back.
void jeton_button::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;

    const QString text = QString::number(static_cast<qint64>(m_info.count) * m_info.value);
    QRect rect;
    QImage *device = whole_widget_image(*this, *event, rect);
    chip_look look;
    if (device) {
        look.picture = m_picture.cacheKey();
        look.place = rect.topLeft();
        look.font = m_font;
        look.size = size();
        look.scale = m_scale;
        look.half_width = m_half_width;
        look.dpi = logicalDpiY();
        look.format = device->format();
        look.system_set = m_info.system_set;
        look.right_to_left = layoutDirection() == Qt::RightToLeft;
        if (const QImage *kept = kept_chip_of(text, look, *device, rect)) {
            // The kept pixels are the result: copied, not blended.
            copy_in_region(*device, rect, event->region(), *kept);
            return;
        }
    }
    const QImage beneath = device ? device->copy(rect) : QImage();
    QPainter painter(this);
    paint_chip(painter, text);
    if (device) {
        painter.end();
        keep_chip(text, look, beneath, device->copy(rect));
    }
}

void jeton_button::paint_chip(QPainter &painter, const QString &text)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawPixmap(0, 0, m_picture);

    // The stake fills the square inscribed in the chip's circle.
    const int c = m_half_width;
    const int r = scaled(c, m_scale);
    const int near_edge = static_cast<int>(r - r * 0.7071068);
    const int far_edge = static_cast<int>(r + r * 0.7071068);
    const QRect area(QPoint(near_edge, near_edge), QPoint(far_edge + 1, far_edge));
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
