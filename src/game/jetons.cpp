#include "game/jetons.h"

#include <QByteArray>
#include <QMetaEnum>

namespace {

// The toolkit's key lookup also accepts scope-qualified texts ("jetons::PL17");
// a key is only a key when the value found writes back to the same text.
int value_of_key(const QMetaEnum &meta, const QString &key, int none)
{
    const QByteArray text = key.toUtf8();
    bool ok = false;
    const int value = meta.keyToValue(text.constData(), &ok);
    if (!ok || text != meta.valueToKey(value))
        return none;
    return value;
}

} // namespace

jetons::jetons(QObject *parent)
    : QObject(parent)
{
}

QString jetons::jeton_key_from_name(jeton_names name) const
{
    return QString::fromLatin1(QMetaEnum::fromType<jeton_names>().valueToKey(name));
}

jetons::jeton_names jetons::jeton_name_from_key(const QString &key) const
{
    return static_cast<jeton_names>(value_of_key(QMetaEnum::fromType<jeton_names>(), key, NO_JETON));
}

QString jetons::ext_jeton_key_from_name(ext_jeton_names name) const
{
    return QString::fromLatin1(QMetaEnum::fromType<ext_jeton_names>().valueToKey(name));
}

jetons::ext_jeton_names jetons::ext_jeton_name_from_key(const QString &key) const
{
    return static_cast<ext_jeton_names>(value_of_key(QMetaEnum::fromType<ext_jeton_names>(), key, NO_EXT_JETON));
}
