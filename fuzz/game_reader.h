#ifndef GAME_READER_H
#define GAME_READER_H

#include <QByteArray>

#include "game_model.h"

namespace game_model {

// Reads a system file into game_model's part of the language, apart from the
// program's reader, so that any file the model can run is held to it: the
// code lines are system_file_model's; every code line that holds a header
// ("ST:", "GW:", "VE:", "AL:") begins with it, the first one among them; a
// statement ends with its ";" (a line that holds several ends with the last
// of them, and one that follows another on its line stands apart from its
// ";" by a blank or a tab), may run over several lines (each line ending
// between two words, as the check reads every line on its own), but not
// over a header, and lies in the section of the header above it; its line
// is the one it begins on.
// Keywords may be written in either case, with blanks or tabs between them;
// codes, counters and the other operands are written in capitals, with
// blanks where the language allows them inside. False for a file that holds
// anything else (a comment error, a MESSAGE, a code of the other table form,
// an announcement, a statement the model does not know).
bool read_game(const QByteArray &bytes, bool american, game *g);

} // namespace game_model

#endif // GAME_READER_H
