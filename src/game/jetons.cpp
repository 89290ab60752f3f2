#include "game/jetons.h"

#include <QHash>
#include <QMetaEnum>
#include <QVector>

namespace {

// The keys of an enumeration both ways, built once from its meta data: the
// system games look keys up for every bet of every coup, and the toolkit's
// own lookup compares the text with each key in turn. An alias of a value
// is no key: only the first name of a value writes back to the same text.
struct key_table
{
    QVector<QString> keys;        // by value; null where a value has no name
    QHash<QString, int> values;
};

template <typename E>
const key_table &table_of()
{
    static const key_table table = [] {
        key_table t;
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        int highest = -1;
        for (int i = 0; i < meta.keyCount(); ++i)
            highest = qMax(highest, meta.value(i));
        t.keys.resize(highest + 1);
        for (int i = 0; i < meta.keyCount(); ++i) {
            const int value = meta.value(i);
            if (value < 0 || !t.keys.at(value).isNull())
                continue;
            t.keys[value] = QString::fromLatin1(meta.key(i));
            t.values.insert(t.keys.at(value), value);
        }
        return t;
    }();
    return table;
}

template <typename E>
QString key_of_value(int value)
{
    const key_table &table = table_of<E>();
    return value >= 0 && value < table.keys.size() ? table.keys.at(value) : QString();
}

template <typename E>
int value_of_key(const QString &key, int none)
{
    return table_of<E>().values.value(key, none);
}

} // namespace

jetons::jetons(QObject *parent)
    : QObject(parent)
{
}

QString jetons::jeton_key_from_name(jeton_names name) const
{
    return key_of_value<jeton_names>(name);
}

jetons::jeton_names jetons::jeton_name_from_key(const QString &key) const
{
    return static_cast<jeton_names>(value_of_key<jeton_names>(key, NO_JETON));
}

QString jetons::ext_jeton_key_from_name(ext_jeton_names name) const
{
    return key_of_value<ext_jeton_names>(name);
}

jetons::ext_jeton_names jetons::ext_jeton_name_from_key(const QString &key) const
{
    return static_cast<ext_jeton_names>(value_of_key<ext_jeton_names>(key, NO_EXT_JETON));
}
