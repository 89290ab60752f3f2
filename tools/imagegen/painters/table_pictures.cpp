// The French and the American playing table and the frame of the hot and cold
// display. The betting layout is drawn from the same geometry that places the
// chips, the selection overlays and the click rectangles.
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "game/table_labels.h"
#include "mainwindow/cold_hot_colours.h"
#include "picture_registry.h"

namespace {

using namespace table_geometry;

const QColor felt(0, 128, 0);              // the wheel view's background, so it blends in
const QColor felt_dark(0, 96, 0);
const QColor line_colour(238, 236, 222);
const QColor gold(222, 186, 80);
const QColor red_colour(206, 28, 36);
const QColor black_colour(18, 18, 18);
const QColor zero_colour(0, 160, 70);

// The words of a table picture in one interface language: the German
// source texts, or their English translations from the program's own
// translation file beside the generator.
class words
{
public:
    explicit words(bool english) : m_english(english) {}

    QString operator()(const char *german) const
    {
        if (!m_english || !*german)
            return QString::fromUtf8(german);
        static QTranslator *translation = [] {
            auto *t = new QTranslator;
            const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/trans_en.qm");
            if (!t->load(file))
                qFatal("the English table pictures need %s", qPrintable(file));
            return t;
        }();
        return translation->translate(table_labels::context, german);
    }

private:
    bool m_english;
};

QFont font(const char *family, int pixels, bool bold = true)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Lines three pixels wide, centred on the box's edges, so neighbouring boxes
// share them and the two border pixels of every box lie on a line.
void draw_box_lines(QPainter &p, const QRect &box)
{
    p.fillRect(QRect(box.left() - 1, box.top() - 1, box.width() + 2, 3), line_colour);
    p.fillRect(QRect(box.left() - 1, box.bottom() - 1, box.width() + 2, 3), line_colour);
    p.fillRect(QRect(box.left() - 1, box.top() - 1, 3, box.height() + 2), line_colour);
    p.fillRect(QRect(box.right() - 1, box.top() - 1, 3, box.height() + 2), line_colour);
}

QRect inside(const QRect &box)
{
    return box.adjusted(2, 2, -2, -2);
}

// The font made smaller until the text fits its box, with a little room on
// either side (a word of one language may be longer than of the other).
QFont fitted(const QFont &f, const QString &text, int width)
{
    QFont font = f;
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width - 8)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void draw_text(QPainter &p, const QRect &box, const QString &text, const QFont &f, const QColor &colour)
{
    p.setFont(fitted(f, text, box.width()));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void draw_rotated_text(QPainter &p, const QRect &box, const QString &text, const QFont &f, const QColor &colour)
{
    p.save();
    p.translate(box.center().x() + 1, box.center().y() + 1);
    p.rotate(-90);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(-box.height() / 2, -box.width() / 2, box.height(), box.width()), Qt::AlignCenter, text);
    p.restore();
}

void draw_diamond(QPainter &p, const QRect &box, const QColor &colour)
{
    const QPoint c = box.center();
    QPainterPath path;
    path.moveTo(c.x(), c.y() - 24);
    path.lineTo(c.x() + 40, c.y());
    path.lineTo(c.x(), c.y() + 24);
    path.lineTo(c.x() - 40, c.y());
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line_colour, 2));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void draw_numbers(QPainter &p, int form)
{
    const bool american = form == american_table;
    const number_collection numbers;
    const QFont numeral = american ? font("DejaVu Sans", 30) : font("DejaVu Serif", 34);
    for (int n = 1; n <= 36; ++n) {
        const QRect box = number_box(n, form);
        const QColor colour = numbers.get_number_color(n) == number_collection::number_red ? red_colour : black_colour;
        if (american) {
            p.fillRect(inside(box), colour);
            draw_text(p, box, QString::number(n), numeral, Qt::white);
        } else {
            draw_text(p, box, QString::number(n), numeral, colour);
        }
    }
    for (int n : {0, 37}) {
        const QRect box = number_box(n, form);
        if (box.isEmpty())
            continue;
        p.fillRect(inside(box), american ? zero_colour : felt_dark);
        draw_text(p, box, n == 37 ? QStringLiteral("00") : QStringLiteral("0"),
                  american ? font("DejaVu Sans", 30) : font("DejaVu Serif", 44), Qt::white);
    }
    for (int n = 0; n <= 37; ++n) {
        const QRect box = number_box(n, form);
        if (!box.isEmpty())
            draw_box_lines(p, box);
    }
}

void draw_outside_bets(QPainter &p, int form, const words &tr)
{
    const bool american = form == american_table;
    const table_labels::label_set &labels = table_labels::of(form);
    const QFont label = american ? font("DejaVu Sans", 22) : font("DejaVu Serif", 24);
    for (int i = 0; i < 3; ++i) {
        draw_text(p, dozen_box(i), tr(labels.dozens[i]), label, Qt::white);
        draw_box_lines(p, dozen_box(i));
        draw_rotated_text(p, column_box(i), tr(labels.columns), font("DejaVu Sans", 15), Qt::white);
        draw_box_lines(p, column_box(i));
    }
    for (int i = 0; i < 6; ++i) {
        const QRect box = chance_box(i);
        if (i == 2 || i == 3)
            draw_diamond(p, box, i == 2 ? red_colour : black_colour);
        else
            draw_text(p, box, tr(labels.chances[i]), american ? label : font("DejaVu Serif", 20), Qt::white);
        draw_box_lines(p, box);
    }
}

// A field of the announcement column: its click bounds, filled and framed.
void draw_announcement_field(QPainter &p, const bounds &b, const QString &name)
{
    const QRect box(QPoint(b.x1, b.y1), QPoint(b.x2, b.y2));
    p.fillRect(box, felt_dark);
    draw_text(p, box, name, font("DejaVu Sans", 12), Qt::white);
    p.setPen(line_colour);
    p.drawRect(box.adjusted(0, 0, -1, -1));
}

void draw_column_heading(QPainter &p, int field_top, const QString &heading)
{
    draw_text(p, QRect(series_area.x1 - 10, field_top - 26, series_area.x2 - series_area.x1 + 21, 20), heading,
              font("DejaVu Sans", 14), gold);
}

// The announced series are played on the French table only; finals and the
// neighbour bets on both, one band a family.
void draw_announcement_column(QPainter &p, int form, const words &tr)
{
    const table_labels::label_set &labels = table_labels::of(form);
    if (form == french_table) {
        draw_column_heading(p, series_fields[0].y1, tr(labels.heading));
        for (int i = 0; i < series_count; ++i)
            draw_announcement_field(p, series_fields[i], tr(labels.series[i]));
    } else {
        draw_column_heading(p, announcement_bands[0].y1, tr(labels.heading));
    }
    for (int i = 0; i < announcement_band_count; ++i)
        draw_announcement_field(p, announcement_bands[i], tr(labels.bands[i]));
}

// A cream board behind the last-numbers labels, whose red and black texts
// would be hard to read on the felt.
void draw_last_numbers_board(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(gold, 3));
    p.setBrush(QColor(240, 234, 214));
    p.drawRoundedRect(QRectF(1366.5, 29.5, 100, 262), 8, 8);
    p.restore();
}

void draw_table(QPainter &p, int form, bool english)
{
    const words tr(english);
    p.fillRect(QRect(0, 0, picture_width, picture_height), felt);
    p.setPen(QPen(gold, 2));
    p.drawRect(QRect(5, 5, picture_width - 11, picture_height - 11));

    draw_numbers(p, form);
    draw_outside_bets(p, form, tr);
    draw_announcement_column(p, form, tr);
    draw_last_numbers_board(p);

    p.setFont(font("DejaVu Serif", 24));
    p.setPen(gold);
    p.drawText(QRect(grid_left, 752, 700, 36), Qt::AlignLeft | Qt::AlignVCenter, tr(table_labels::of(form).title));
}

// Frame of the hot and cold charts (290 x 219, at 1063, 29 on the table); the
// two charts sit at 18, 9 and 150, 9, each 122 x 201.
QImage hot_cold_frame()
{
    QImage image(290, 219, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(gold, 3));
    p.setBrush(cold_hot_colours::frame_ground);
    p.drawRoundedRect(QRectF(1.5, 1.5, 287, 216), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(cold_hot_colours::hot_ground);
    p.drawRect(QRect(18, 9, 122, 201));
    p.setBrush(cold_hot_colours::cold_ground);
    p.drawRect(QRect(150, 9, 122, 201));
    return image;
}

} // namespace

const QSize table_size(picture_width, picture_height);
CORVANE_DRAWN_PICTURE(QLatin1String(table_geometry::table_picture(french_table, false)), table_size,
                      QStringLiteral("de"), [](QPainter &p) { draw_table(p, french_table, false); });
CORVANE_DRAWN_PICTURE(QLatin1String(table_geometry::table_picture(american_table, false)), table_size,
                      QStringLiteral("de"), [](QPainter &p) { draw_table(p, american_table, false); });
CORVANE_DRAWN_PICTURE(QLatin1String(table_geometry::table_picture(french_table, true)), table_size,
                      QStringLiteral("en"), [](QPainter &p) { draw_table(p, french_table, true); });
CORVANE_DRAWN_PICTURE(QLatin1String(table_geometry::table_picture(american_table, true)), table_size,
                      QStringLiteral("en"), [](QPainter &p) { draw_table(p, american_table, true); });
CORVANE_PICTURE(QStringLiteral(":/table/grafik/playertable/hot_cold_stat3.png"), hot_cold_frame);
