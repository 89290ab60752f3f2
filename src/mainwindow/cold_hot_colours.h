#ifndef COLD_HOT_COLOURS_H
#define COLD_HOT_COLOURS_H

#include <QColor>

// The colours of the hot and cold display: the two charts' titles and value
// labels (red and blue, as the display has always shown them) and the
// grounds they lie on, the two panels of the frame picture behind the
// charts, which the picture generator paints from these constants. Red
// reads only on a very dark ground and blue only on a light one, so the
// hot panel is nearly black and the cold one pale; the numbers under the
// bars take a colour that reads on their panel.
namespace cold_hot_colours {

inline const QColor hot_title(255, 0, 0);
inline const QColor cold_title(0, 0, 255);

inline const QColor frame_ground(24, 40, 28);
inline const QColor hot_ground(36, 8, 8);
inline const QColor cold_ground(200, 215, 240);

inline const QColor hot_label(240, 220, 200);
inline const QColor cold_label(20, 30, 60);

} // namespace cold_hot_colours

#endif // COLD_HOT_COLOURS_H
