#ifndef PLAYER_PALETTE_H
#define PLAYER_PALETTE_H

#include <QColor>

#include "game/general_player.h"

// The colours of the four players' chips; the player boards use them too, so
// a player is recognised by colour everywhere.
struct player_colours
{
    QColor base;
    QColor accent;   // second colour of the two-tone chip styles
};

inline const player_colours player_palette[general_player::player_count] = {
    {QColor(190, 28, 42), QColor(250, 210, 60)},    // player 1: red
    {QColor(28, 78, 178), QColor(25, 25, 30)},      // player 2: blue
    {QColor(232, 142, 18), QColor(90, 45, 10)},     // player 3: amber
    {QColor(112, 44, 150), QColor(70, 200, 190)},   // player 4: purple
};

// a blended towards b by the share of b (0 to 1).
inline QColor mix(const QColor &a, const QColor &b, qreal share_of_b)
{
    const qreal s = share_of_b;
    return QColor::fromRgbF(a.redF() * (1 - s) + b.redF() * s, a.greenF() * (1 - s) + b.greenF() * s,
                            a.blueF() * (1 - s) + b.blueF() * s);
}

#endif // PLAYER_PALETTE_H
