/*
 * Draws one pattern figure from the data handed to set_figure_data: the two chance names as a
 * header, a chain of dots down the middle, and the figure's count below. Every measure goes
 * through s(), which scales a design pixel value by the stored factor. Until set_figure_data has
 * run, paint_mode stays 0 and paintEvent draws nothing.
 */
#include "charts/muster_serie_widget.h"

#include <QPainter>
#include <QStringList>

#include "app/dialog_layout_control.h"

muster_serie_widget::muster_serie_widget(QWidget *parent)
    : QWidget(parent)
{
}

muster_serie_widget::~muster_serie_widget() = default;

int muster_serie_widget::s(int v) const
{
    return dialog_layout_control::scale_value(v, scale);
}

void muster_serie_widget::set_figure_data(int length, const pattern_figure &figure_, int first_code_,
                                          int second_code_, const QString &first_name_,
                                          const QString &second_name_, double scale_)
{
    figure = figure_;
    first_code = first_code_;
    second_code = second_code_;
    first_name = first_name_;
    second_name = second_name_;
    scale = scale_;

    // For example, length 3 at scale 1 fixes the widget at 117 x 120 pixels; lengths other than 2,
    // 3 and 4 keep the current size.
    int height = 0;
    switch (length) {
    case 2:
        height = 110;
        break;
    case 3:
        height = 120;
        break;
    case 4:
        height = 140;
        break;
    default:
        break;
    }
    if (height > 0)
        setFixedSize(s(117), s(height));

    paint_mode = 1;
    repaint();
}

void muster_serie_widget::paintEvent(QPaintEvent *)
{
    if (paint_mode != 1)
        return;
    const int w = width();
    const int h = height();
    const int m = w / 2;
    QPainter painter(this);

    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawLine(m - s(30), s(20), m + s(30), s(20));
    // The vertical divider stops 50 scaled pixels above the bottom, leaving room for the count.
    painter.drawLine(m, 0, m, h - s(50));

    painter.setFont(QFont(QStringLiteral("Arial"), s(8)));
    painter.drawText(QRect(m - s(35), 0, s(33), s(20)), Qt::AlignCenter, first_name);
    painter.drawText(QRect(m + s(4), 0, s(33), s(20)), Qt::AlignCenter, second_name);

    // Each comma-separated entry is one outcome: "0" puts its dot in the left (first chance)
    // column, any other entry in the right one.
    const QStringList digits = figure.pattern.split(QLatin1Char(','));
    const auto first_chance = [&digits](int i) { return digits.at(i) == QLatin1String("0"); };
    // For example, the third row (i = 2) at scale 1 has its top at 25 + 30 = 55 and its dot centre
    // at y 60.
    const auto row_top = [this](int i) { return s(25) + i * s(15); };

    QPoint previous;
    for (int i = 0; i < digits.size(); ++i) {
        // The connecting lines are drawn before the dots so that the filled dots cover the line
        // ends; the centres at m - 15 and m + 15 match the dot boxes starting at m - 20 and m +
        // 10.
        const QPoint centre(first_chance(i) ? m - s(15) : m + s(15), row_top(i) + s(5));
        if (i > 0)
            painter.drawLine(previous, centre);
        previous = centre;
    }

    for (int i = 0; i < digits.size(); ++i) {
        // The codes are kept as plain ints and read back as global colours here.
        const QColor colour(static_cast<Qt::GlobalColor>(first_chance(i) ? first_code : second_code));
        painter.setBrush(QBrush(colour, Qt::SolidPattern));
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        painter.drawEllipse(first_chance(i) ? m - s(20) : m + s(10), row_top(i), s(10), s(10));
    }

    // Back to the black pen for the count after the dots changed it.
    painter.setPen(pen);
    painter.setFont(QFont(QStringLiteral("Arial"), s(15)));
    painter.drawText(QRect(0, h - s(45), w, s(40)), Qt::AlignCenter, QString::number(figure.count));
}
