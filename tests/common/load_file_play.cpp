/*
 * Builds an active load-file state from the given files and hands it to the numberStorage
 * singleton in one set_load_file_state call.
 */
#include "common/load_file_play.h"

#include "app/singleton.h"
#include "coups/numberstorage.h"

namespace corvane_test {

void play_load_files(const QStringList &files)
{
    numberStorage::load_file_state_type state;
    state.loadfile_activ = true;
    state.loadfiles = files;
    // Pads with empty names up to load_file_slots; a longer list is passed on unshortened.
    while (state.loadfiles.size() < numberStorage::load_file_slots)
        state.loadfiles.append(QString());
    Singleton<numberStorage>::instance()->set_load_file_state(state);
}

} // namespace corvane_test
