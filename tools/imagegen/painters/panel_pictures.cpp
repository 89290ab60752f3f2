// The boards of the two player panels. The panels paint their headers and
// captions in black onto these pictures and put their buttons and labels on
// the light cells, all at the places of player_panel_layout. The status board
// heads each player's column in that player's chip colour; each statistic
// board is tinted in its player's colour, so the shown player is seen at a
// glance.
#include <QPainter>

#include "mainwindow/player_panels.h"
#include "picture_registry.h"
#include "player_palette.h"

namespace {

using namespace player_panel_layout;

const QColor board_fill(240, 234, 214);
const QColor board_edge(196, 160, 64);
const QColor cell_fill(253, 252, 248);
const QColor cell_edge(150, 140, 120);
constexpr int header_top = 8;
constexpr int header_bottom = 44;

void draw_board(QPainter &p, const QSize &size, const QColor &fill, const QColor &edge)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 3));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 9, 9);
}

void draw_cell(QPainter &p, const QRect &cell, const QColor &fill, const QColor &edge)
{
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(cell).adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
}

QImage status_board()
{
    QImage image(status_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw_board(p, status_size, board_fill, board_edge);
    for (int player = 0; player < general_player::player_count; ++player) {
        const QColor colour = player_palette[player].base;
        draw_cell(p, QRect(status_column_x[player], header_top, cell_width, header_bottom - header_top),
                  mix(colour, Qt::white, 0.55), colour);
        for (int row = 0; row < 3; ++row)
            draw_cell(p, status_cell(player, row), cell_fill, cell_edge);
    }
    return image;
}

QImage statistic_board(int player)
{
    QImage image(statistic_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor colour = player_palette[player].base;
    draw_board(p, statistic_size, mix(colour, Qt::white, 0.8), colour.darker(115));
    draw_cell(p, QRect(statistic_header_x - 5, header_top, cell_width + 3, header_bottom - header_top),
              mix(colour, Qt::white, 0.55), colour);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row)
            draw_cell(p, statistic_cell(column, row), cell_fill, cell_edge);
    return image;
}

bool register_boards()
{
    register_picture(QLatin1String(status_picture), status_board);
    for (int player = 0; player < general_player::player_count; ++player)
        register_picture(statistic_picture(player), [player] { return statistic_board(player); });
    return true;
}

const bool boards_registered = register_boards();

} // namespace
