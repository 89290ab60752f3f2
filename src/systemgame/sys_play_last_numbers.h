#ifndef SYS_PLAY_LAST_NUMBERS_H
#define SYS_PLAY_LAST_NUMBERS_H

#include <QList>
#include <QObject>
#include <QString>

#include "game/jetons.h"
#include "systemgame/sys_result_info.h"

class number_collection;
class number_control;
class numberStorage;

// What the conditions on past throws share: the list of the last numbers,
// the throw operands that pick one of them, and whether a number won a bet.
//
// The last-numbers list holds the newest permanence entries oldest first,
// zeros included and hand changes skipped, padded in front with -1 while
// the permanence is shorter, and empty while it holds no entry at all. The
// throw operands name a position in the list of 12: GZ the number of this
// coup (11), VZ the one before (10), Vd the entry 9 - d (V0 the third
// newest number, V9 the twelfth).
class sys_play_last_numbers : public QObject
{
    Q_OBJECT

public:
    static constexpr int last_numbers_count = 12;
    static constexpr int gz_index = 11;
    static constexpr int vz_index = 10;
    static constexpr int v_base_index = 9;

    explicit sys_play_last_numbers(QObject *parent = nullptr);

    // The newest `count` numbers as described above. A count of 0 gives the
    // newest entry alone, or nothing when it is a hand change.
    QList<int> last_numbers(int count = last_numbers_count) const;
    // Permanence entries, hand changes included.
    int stored_entries() const;
    // The position that a throw operand names in the list of 12. Its word
    // is tested for its beginning, without regard to case, in the order GZ,
    // VZ, V; the digit after V is taken off with the V, and `operand` is left
    // as the digit alone, the form in which later messages name it. -1 with
    // status 4, message and token for an operand that names no position.
    int throw_position(sys_result_info &result, QString &operand) const;
    // The number at the operand's position, -1 while that coup is not yet
    // thrown. False after refusing the operand as throw_position does.
    bool thrown_number(sys_result_info &result, QString &operand, int *number) const;
    // How often `number` (0 to 37) wins the bet `key`: a table bet once when
    // it stands among the number's 22 hit fields, an announcement as often as
    // the announcements of the number's plein list it. -1 for a key that is
    // neither (looked up with regard to case); 0 for a number off the table.
    int hits(int number, const QString &key) const;
    int hits(int number, jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton) const;
    bool wins(int number, jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton) const
    {
        return hits(number, jeton, ext_jeton) > 0;
    }
    // A table bet's or an announcement's key as the system-game language
    // writes it; "PL" and two digits for a number ("PL05", "PL37" for 00,
    // and "PL-1" for the padding entry).
    QString key_text(jetons::jeton_names jeton, jetons::ext_jeton_names ext_jeton) const;
    static QString plein_key(int number);

private:
    const numberStorage *m_numbers;
    const jetons *m_jetons;
    const number_collection *m_collection;
    const number_control *m_control;
};

#endif // SYS_PLAY_LAST_NUMBERS_H
