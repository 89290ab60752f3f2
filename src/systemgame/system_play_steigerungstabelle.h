#ifndef SYSTEM_PLAY_STEIGERUNGSTABELLE_H
#define SYSTEM_PLAY_STEIGERUNGSTABELLE_H

#include <QObject>
#include <QString>

#include "systemgame/sys_result_info.h"

// STAND-IN for the progression tables (ST1 to ST9) of a system game, until
// they are built: it holds no table, so every table operand reads as a table
// that was never filled. It does only what the stake units ask of it and is
// replaced, not extended beside the real class.
class system_play_steigerungstabelle : public QObject
{
    Q_OBJECT

public:
    explicit system_play_steigerungstabelle(QObject *parent = nullptr);

    // The value of table j for a unit operand STj(+d) or STj(COnn) into the
    // record's value: 0 here, as no table is filled.
    void resolve_table_operand(sys_result_info &result, const QString &operand);
};

#endif // SYSTEM_PLAY_STEIGERUNGSTABELLE_H
