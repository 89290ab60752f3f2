#include "systemgame/sys_result_info.h"

#include "systemgame/system_play_options.h"
#include "systemgame/system_status.h"

bool sys_result_info::operator==(const sys_result_info &other) const
{
    return status == other.status && player == other.player && message == other.message && line == other.line
        && kind == other.kind && token == other.token && column == other.column && line_text == other.line_text
        && compiled_line == other.compiled_line && condition == other.condition && value == other.value
        && list == other.list;
}

void register_system_game_metatypes()
{
    // Every game and section runner calls it when made: registered once,
    // the names are not looked up again each time.
    static const bool registered = [] {
        qRegisterMetaType<sys_result_info>("sys_result_info");
        qRegisterMetaType<system_status::sys_error_infos>("system_status::sys_error_infos");
        qRegisterMetaType<system_play_options::sg_rescan_options>("system_play_options::sg_rescan_options");
        return true;
    }();
    Q_UNUSED(registered)
}
