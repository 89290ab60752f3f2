#ifndef LOAD_FILE_PLAY_H
#define LOAD_FILE_PLAY_H

#include <QStringList>

namespace corvane_test {

// Puts the process-wide permanence store into load-file play of these files
// (main file first, the nine slots filled with empty ones), as an OK of the
// load-file dialog does.
void play_load_files(const QStringList &files);

} // namespace corvane_test

#endif // LOAD_FILE_PLAY_H
