#ifndef GENERAL_SETTING_H
#define GENERAL_SETTING_H

#include <QMetaType>

namespace general_setting {

enum setting_language {
    LANG_AUTO = 0,     // German when the system locale's name starts with "de", else English
    LANG_DEUTSCH = 1,
    LANG_ENGLISCH = 2
};

enum setting_jeton_action {
    SET_JETON = 0,
    REMOVE_JETON = 1,
    DRAW_SELECTION = 2
};

} // namespace general_setting

Q_DECLARE_METATYPE(general_setting::setting_jeton_action)

#endif // GENERAL_SETTING_H
