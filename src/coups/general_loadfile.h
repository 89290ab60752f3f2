#ifndef GENERAL_LOADFILE_H
#define GENERAL_LOADFILE_H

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

} // namespace general_loadfile

#endif // GENERAL_LOADFILE_H
