#ifndef CORVANE_TEST_SINGLETONS_H
#define CORVANE_TEST_SINGLETONS_H

// Short names for the process-wide objects that tests set up and inspect.

#include "coups/historystorage.h"
#include "coups/numberstorage.h"
#include "app/setting.h"
#include "app/singleton.h"
#include "game/players_control.h"

inline setting *settings()
{
    return Singleton<setting>::instance();
}

inline players_control *players()
{
    return Singleton<players_control>::instance();
}

inline numberStorage *store()
{
    return Singleton<numberStorage>::instance();
}

inline historystorage *history()
{
    return Singleton<historystorage>::instance();
}

#endif // CORVANE_TEST_SINGLETONS_H
