#ifndef GENERAL_LOADFILE_H
#define GENERAL_LOADFILE_H

#include <QString>

namespace general_loadfile {

// The file fields of the load-file choice. 0 to 8 are also the index of the
// file in numberStorage::load_file_state_type::loadfiles.
enum loadfile_type {
    LOADFILE_MAIN = 0,
    LOADFILE_FOLLOW_1 = 1,
    LOADFILE_FOLLOW_2 = 2,
    LOADFILE_FOLLOW_3 = 3,
    LOADFILE_FOLLOW_4 = 4,
    LOADFILE_FOLLOW_5 = 5,
    LOADFILE_FOLLOW_6 = 6,
    LOADFILE_FOLLOW_7 = 7,
    LOADFILE_FOLLOW_8 = 8,
    LOADFILE_GROUP = 9
};

// A file's path as the file fields show it: the first and the innermost
// folder of its absolute folder around "/.../", then the name
// ("/home/anna/sysin/2023/mai.inp" gives "/.../2023/mai.inp"); when that is
// longer than max_length, the innermost folder is left out too. An empty
// path gives an empty text.
QString shorten_path(const QString &path, int max_length);

} // namespace general_loadfile

#endif // GENERAL_LOADFILE_H
