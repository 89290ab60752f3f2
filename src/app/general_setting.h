#ifndef GENERAL_SETTING_H
#define GENERAL_SETTING_H

#include <QLatin1String>
#include <QMetaType>
#include <QString>

namespace general_setting {

enum setting_language {
    LANG_AUTO = 0,     // German when the system locale's name starts with "de", else English
    LANG_DEUTSCH = 1,
    LANG_ENGLISCH = 2
};

// The language the program shows for a language setting: German for
// LANG_DEUTSCH, and for LANG_AUTO when the system locale's name starts with
// "de" (case-sensitive); English otherwise.
inline bool shows_german(setting_language language, const QString &system_locale_name)
{
    return language == LANG_DEUTSCH
           || (language == LANG_AUTO && system_locale_name.startsWith(QLatin1String("de")));
}

enum setting_jeton_action {
    SET_JETON = 0,
    REMOVE_JETON = 1,
    DRAW_SELECTION = 2
};

// What the wheel distribution's quadrant count is given: a whole list of
// pocket hits by wheel row, or one wheel row drawn by the replay.
enum setting_wheel_list_type {
    WHEEL_LIST_ALL = 0,
    WHEEL_LIST_SINGLE = 1
};

} // namespace general_setting

Q_DECLARE_METATYPE(general_setting::setting_jeton_action)
Q_DECLARE_METATYPE(general_setting::setting_wheel_list_type)

#endif // GENERAL_SETTING_H
