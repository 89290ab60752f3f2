// setting::load_ini on an arbitrary "corvane.ini". Loading writes the file
// back, so besides crashes, hangs and leaks this checks that nothing stored
// is lost: a damaged file is kept as a backup byte for byte, every key the
// toolkit could read keeps its value, and a save followed by a load gives
// back every option. A file counts as damaged when the toolkit reports an
// error for it, holds a value it cannot read safely, or holds text of which
// it reads no option at all.
#include <QDataStream>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTextCodec>

#include <algorithm>

#include "app/setting.h"
#include "fuzz_support.h"

namespace {

const QString ini_name = QStringLiteral("corvane.ini");

// The value as the toolkit's INI writer keeps it: numbers and truth values
// are written as plain text and come back as text, a null text as an empty
// one, a list as a list of texts when all its entries are texts, an empty
// list as no value.
QVariant as_written(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toString();
    case QMetaType::QString:
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    case QMetaType::QStringList: {
        QStringList list = value.toStringList();
        for (QString &entry : list) {
            if (entry.isNull())
                entry = QStringLiteral("");
        }
        return list.isEmpty() ? QVariant() : QVariant(list);
    }
    case QMetaType::QVariantList: {
        if (value.toList().isEmpty())
            return QVariant();
        QVariantList list;
        bool texts = true;
        for (const QVariant &entry : value.toList()) {
            list.append(as_written(entry));
            texts = texts && list.constLast().userType() == QMetaType::QString;
        }
        return texts ? QVariant(QVariant(list).toStringList()) : QVariant(list);
    }
    default:
        return value;
    }
}

// The value in a form that compares by content (NaN equals itself here).
QByteArray comparable(const QVariant &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << as_written(value);
    return bytes;
}

QString options(const setting &s)
{
    QStringList o;
    o << QString::number(s.get_balkenzeit()) << QString::number(int(s.get_language()))
      << QString::number(s.get_language_term()) << QString::number(s.get_start_jetons())
      << QString::number(s.get_setzart()) << QString::number(s.get_setzart_real_size())
      << QString::number(s.get_wheel_disabled()) << QString::number(s.get_su_shortthrow_activ())
      << QString::number(s.get_jeton_to_win()) << QString::number(s.get_tip_def_index())
      << QString::number(s.get_table_form()) << QString::number(s.get_pr_color())
      << QString::number(s.get_pr_landscape()) << QString::number(s.get_hand_change_sign_index())
      << QString::number(s.get_scr_res_factor()) << QString::number(s.get_scr_res_scale())
      << QString::number(s.get_year_statistic()) << QString::number(s.get_use_history_text_files())
      << QString::number(s.get_use_history_throws_startup())
      << QString::number(s.get_load_history_stat_type_index()) << QString::number(s.get_history_days_count())
      << QString::number(s.get_history_year_index())
      << (s.get_history_fix_date().isValid() ? s.get_history_fix_date().toString(Qt::ISODate) : QStringLiteral("invalid"))
      << QString::number(s.get_add_lofil_throw_to_year_stat()) << QString::number(s.get_single_color_timebar())
      << s.get_editor_font().toString() << s.get_editor_font_size();
    for (int p = 0; p < 4; ++p)
        o << s.get_user_sys_file(p) << s.get_user_out_file(p) << QString::number(s.get_user_jeton_style(p));
    o << QString::number(s.get_zero_handling()) << QString::number(s.get_auto_update_check())
      << QString::number(s.get_classic_dolly()) << QString::number(s.get_activation_coldhot_display())
      << QString::number(s.get_no_throw_direction_change_on_handchange()) << s.get_update_base_url()
      << s.get_update_public_key();
    return o.join(QStringLiteral(" | "));
}

// The keys the program writes; a save may change their values.
QSet<QString> program_keys()
{
    fuzz_support::scratch_folder folder;
    setting s;
    s.save_ini();
    const QStringList keys = QSettings(ini_name, QSettings::IniFormat).allKeys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

// The keys of `before` whose value reads differently from `after`. A key the
// toolkit lists but cannot give a value for (an odd spelling of its name) is
// nothing the program could keep or lose.
QString lost_keys(const QString &before_path, const QString &after_path, const QSet<QString> &changeable)
{
    const QSettings before(before_path, QSettings::IniFormat);
    const QSettings after(after_path, QSettings::IniFormat);
    // Parses every section: a key such as "1\\1" in [General] is found by
    // name only once its section was parsed.
    after.allKeys();
    QStringList lost;
    for (const QString &key : before.allKeys()) {
        const QVariant value = before.value(key);
        // A name with an empty part ("/", "a//b") the toolkit spells
        // differently when it writes it back; so is the first name of a file
        // with a byte-order mark and no section header, which the toolkit
        // reads with the mark's three bytes in front.
        const bool odd_name = key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/'))
                              || key.contains(QLatin1String("//"))
                              || key.startsWith(QString::fromLatin1("\xEF\xBB\xBF"));
        if (changeable.contains(key) || !value.isValid() || odd_name)
            continue;
        if (comparable(after.value(key)) != comparable(value))
            lost.append(key);
    }
    return lost.join(QStringLiteral(", "));
}

bool valid_utf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QSet<QString> written_keys = program_keys();
    static const QSet<QString> loaded_keys{QStringLiteral("option/s_user_jeton_style")};

    const QByteArray input = fuzz_support::bytes(data, size);
    fuzz_support::scratch_folder folder;
    fuzz_support::write_file(ini_name, input);
    // The toolkit's view of the file, read from a copy that nothing writes to;
    // values it cannot read safely are text in it, as the program reads them.
    const QByteArray defused = setting::defused_ini_text(input);
    fuzz_support::write_file(QStringLiteral("original.ini"), defused);
    const QSettings original(QStringLiteral("original.ini"), QSettings::IniFormat);
    const QSettings::Status status = original.status();
    // A file with text of which the toolkit reads no option counts as damaged.
    const QStringList original_keys = original.allKeys();
    const bool no_option = !input.trimmed().isEmpty()
                           && std::none_of(original_keys.cbegin(), original_keys.cend(), [](const QString &key) {
                                  return key.startsWith(QLatin1String("option/"));
                              });

    setting loaded;
    loaded.load_ini();
    const QString loaded_options = options(loaded);

    if (status == QSettings::FormatError || defused != input || no_option) {
        FUZZ_CHECK(loaded.load_found_damaged_file(), QString());
        FUZZ_CHECK(fuzz_support::read_file(loaded.damaged_backup_path()) == input, loaded.damaged_backup_path());
    } else {
        FUZZ_CHECK(!loaded.load_found_damaged_file(), QString());
    }
    const QByteArray after_load = fuzz_support::read_file(ini_name);
    fuzz_support::write_file(QStringLiteral("after_load.ini"), after_load);
    const QString lost_on_load = lost_keys(QStringLiteral("original.ini"), QStringLiteral("after_load.ini"), loaded_keys);
    // A file marked as UTF-8 that is none: the toolkit replaces what it cannot
    // decode when it reads, before the program sees anything (left open).
    if (!(input.startsWith("\xEF\xBB\xBF") && !valid_utf8(input)))
        FUZZ_CHECK(lost_on_load.isEmpty(), lost_on_load);
    // Saving makes the file safe again first; the search for unsafe values
    // may also take a text such as "x,@Variant(" in quotes for one.
    fuzz_support::write_file(QStringLiteral("after_load_safe.ini"), setting::defused_ini_text(after_load));

    loaded.save_ini();
    FUZZ_CHECK(!loaded.last_save_failed(), QString());
    fuzz_support::write_file(QStringLiteral("after_save.ini"), fuzz_support::read_file(ini_name));
    const QString lost_on_save = lost_keys(QStringLiteral("after_load_safe.ini"), QStringLiteral("after_save.ini"), written_keys);
    FUZZ_CHECK(lost_on_save.isEmpty(), lost_on_save);

    setting reloaded;
    reloaded.load_ini();
    const QString reloaded_options = options(reloaded);
    FUZZ_CHECK(reloaded_options == loaded_options,
               QStringLiteral("loaded:   %1\nreloaded: %2").arg(loaded_options, reloaded_options));
    return 0;
}
