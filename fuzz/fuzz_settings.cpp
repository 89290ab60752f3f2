// setting::load_ini on an arbitrary "corvane.ini". Every option loaded is
// held to the value the file holds for its key, converted by the key's type
// and load rule; loading writes the file back, so this also checks that
// nothing stored is lost: a damaged file is kept as a backup byte for byte,
// every key the toolkit could read keeps its value, and a save followed by a
// load gives back every option. A file counts as damaged when the toolkit
// reports an error for it, holds a value it cannot read safely, or holds
// text of which it reads no option at all.
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QSet>
#include <QSettings>
#include <QTextCodec>
#include <QVector>

#include <algorithm>
#include <limits>
#include <memory>

#include "app/setting.h"
#include "fuzz_support.h"

namespace {

const QString ini_name = QStringLiteral("corvane.ini");

// The value as the toolkit's INI writer keeps it: numbers and truth values
// are written as plain text and come back as text, a null text or byte array
// as an empty one, a list as a list of texts when all its entries are texts,
// an empty list as no value.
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
    case QMetaType::QByteArray:
        return value.toByteArray().isNull() ? QVariant(QByteArray("")) : value;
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

// Every option of a load, in a fixed order: numbers and truth values as
// numbers (the fix date as its day number, no date as `no_date`), the rest
// as texts. Compared entry by entry: joined into one text, a " | " in a
// path could make two different loads read the same, and writing every
// number out took one in thirty of an input's allocations. A finding shows
// them as text.
using option_values = QVector<QVariant>;

constexpr qint64 no_date = std::numeric_limits<qint64>::min();

QString option_text(const option_values &values)
{
    QStringList o;
    for (const QVariant &v : values) {
        const bool none = v.userType() == QMetaType::LongLong && v.toLongLong() == no_date;
        o << (none ? QStringLiteral("invalid") : v.toString());
    }
    return o.join(QStringLiteral(" | "));
}

option_values options(const setting &s)
{
    option_values o;
    o.reserve(64);
    o << s.get_balkenzeit() << int(s.get_language()) << s.get_language_term() << s.get_start_jetons()
      << s.get_setzart() << s.get_setzart_real_size() << int(s.get_wheel_disabled())
      << int(s.get_su_shortthrow_activ()) << int(s.get_jeton_to_win()) << s.get_tip_def_index()
      << s.get_table_form() << int(s.get_pr_color()) << int(s.get_pr_landscape()) << s.get_hand_change_sign_index()
      << s.get_scr_res_factor() << QString::number(s.get_scr_res_scale()) << int(s.get_year_statistic())
      << int(s.get_use_history_text_files()) << int(s.get_use_history_throws_startup())
      << s.get_load_history_stat_type_index() << s.get_history_days_count() << s.get_history_year_index()
      << (s.get_history_fix_date().isValid() ? s.get_history_fix_date().toJulianDay() : no_date)
      << int(s.get_add_lofil_throw_to_year_stat()) << int(s.get_single_color_timebar())
      << s.get_editor_font().toString() << s.get_editor_font_size();
    for (int p = 0; p < 4; ++p)
        o << s.get_user_sys_file(p) << s.get_user_out_file(p) << s.get_user_jeton_style(p);
    o << int(s.get_zero_handling()) << int(s.get_auto_update_check()) << int(s.get_classic_dolly())
      << s.get_activation_coldhot_display() << int(s.get_no_throw_direction_change_on_handchange())
      << s.get_update_base_url() << s.get_update_public_key();
    return o;
}

// The options as the file gives them: the toolkit's conversion of the value
// stored for each key to the key's type (a missing key gives its default),
// then the key's load rule.
option_values expected_options(const QSettings &file)
{
    const auto stored = [&file](const char *key, const QVariant &fallback) {
        return file.value(QStringLiteral("option/") + QLatin1String(key), fallback);
    };
    const auto number = [&stored](const char *key, int fallback) { return stored(key, fallback).toInt(); };
    const auto truth = [&stored](const char *key, bool fallback) { return int(stored(key, fallback).toBool()); };
    // A text with commas that is not in quotes reads as a list: its parts joined.
    const auto text = [&stored](const char *key, const QString &fallback) {
        const QVariant v = stored(key, fallback);
        return v.userType() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    };

    option_values o;
    o.reserve(64);
    o << number("s_balkenzeit", 60000);
    const int language = number("s_language", 0);
    o << (language == 0 || language == 1 ? language : 2);
    o << (number("s_language_term", 0) != 0 ? 1 : 0);
    o << number("s_start_jetons", 2000);
    o << (number("s_setzart", 0) == 1 ? 1 : 0);
    const int chip_value = number("s_setzart_real_size", 2);
    o << (chip_value < 1 ? 2 : chip_value);
    o << truth("s_wheel_disabled", false) << truth("s_su_shortthrow_activ", false) << truth("s_jeton_to_win", true);
    o << number("s_tip_def_index", 0);
    o << (number("s_table_form", 0) == 1 ? 1 : 0);
    o << truth("s_pr_color", false) << truth("s_pr_landscape", true);
    o << number("s_hand_change_sign_index", 0);
    int level = number("s_scr_res_factor", -1);
    if (level < 0 || level > 3)
        level = setting::default_scr_res_factor();
    o << level << QString::number(level >= 1 ? level / 10.0 : 0.0);
    o << truth("s_year_statistic", true) << truth("s_use_history_text_files", true)
      << truth("s_use_history_throws_startup", false);
    const int selection = number("s_load_history_stat_type_index", 0);
    o << (selection >= 1 && selection <= 3 ? selection : 0);
    o << qBound(0, number("s_history_days_count", 0), setting::max_history_days) << number("s_history_year_index", 0);
    // A date the toolkit cannot store (its day number in 32 bits without a
    // sign, 0 for none) is none.
    const QDate fix_date = stored("s_history_fix_date", QDate(2000, 1, 1)).toDate();
    const bool storable = fix_date.toJulianDay() > 0 && fix_date.toJulianDay() <= qint64(0xffffffffu);
    o << (fix_date.isValid() && storable ? fix_date.toJulianDay() : no_date);
    o << truth("s_add_lofil_throw_to_year_stat", false) << truth("s_single_color_timebar", false);
    // A font, or a text that describes one with one of the three styles (the
    // stored form keeps no other); anything else is the default font.
    const QVariant font = stored("s_editor_font", QFont());
    QFont editor_font;
    if (font.userType() == QMetaType::QFont)
        editor_font = font.value<QFont>();
    else if (font.userType() != QMetaType::QString || !editor_font.fromString(font.toString())
             || editor_font.style() > QFont::StyleOblique)
        editor_font = QFont();
    o << editor_font.toString() << text("s_editor_font_size", QStringLiteral("8"));
    const QStringList styles = text("s_user_jeton_style", QStringLiteral("0,0,0,0")).split(QLatin1Char(','));
    for (int p = 0; p < 4; ++p) {
        bool ok = false;
        const int style = p < styles.size() ? styles.at(p).toInt(&ok, 10) : 0;
        o << text(QStringLiteral("s_user_sys_file_%1").arg(p + 1).toLatin1().constData(), QString())
          << text(QStringLiteral("s_user_out_file_%1").arg(p + 1).toLatin1().constData(), QString())
          << (ok ? style : 0);
    }
    o << truth("s_zero_handling", true) << truth("s_auto_update_check", true) << truth("s_classic_dolly", false)
      << number("s_activation_coldhot_display", 30)
      << truth("s_no_throw_direction_change_on_handchange", true);
    // The update address falls back to the default when it is blank.
    const QString update_url = text("s_update_base_url", QString()).trimmed();
    o << (update_url.isEmpty() ? setting::default_update_base_url() : update_url)
      << text("s_update_public_key", QString()).trimmed();
    return o;
}

// What the program writes with every option at its default: the file's
// text and its keys (a save may change their values).
struct default_file
{
    QByteArray text;
    QSet<QString> keys;
};

const default_file &program_file()
{
    static const default_file file = [] {
        fuzz_support::scratch_folder folder;
        setting s;
        s.save_ini();
        default_file f;
        f.text = fuzz_support::read_file(ini_name);
        const QStringList keys = QSettings(ini_name, QSettings::IniFormat).allKeys();
        f.keys = QSet<QString>(keys.cbegin(), keys.cend());
        return f;
    }();
    return file;
}

// An option as the program writes it: its name in [option], the form of its
// value ("60000", "true", a "@Variant(...)", a text) and that value.
struct option_line
{
    enum kind { number, truth, stored, text };
    QByteArray name;
    kind form;
    QByteArray value;
};

QVector<option_line> program_options()
{
    QVector<option_line> options;
    bool in_options = false;
    for (QByteArray line : program_file().text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            in_options = line == "[option]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (!in_options || equals <= 0)
            continue;
        option_line o{line.left(equals).trimmed(), option_line::text, line.mid(equals + 1).trimmed()};
        bool is_number = false;
        o.value.toLongLong(&is_number);
        if (is_number)
            o.form = option_line::number;
        else if (o.value == "true" || o.value == "false")
            o.form = option_line::truth;
        else if (o.value.startsWith('@'))
            o.form = option_line::stored;
        options.append(o);
    }
    return options;
}

// Hands out the fuzzer's bytes one at a time; zeros once they are used up.
class byte_source
{
public:
    explicit byte_source(const QByteArray &bytes) : m_bytes(bytes) {}
    bool empty() const { return m_pos >= m_bytes.size(); }
    std::uint8_t next() { return empty() ? 0 : std::uint8_t(m_bytes.at(m_pos++)); }
    // Up to `n` bytes as they stand.
    QByteArray take(int n)
    {
        const QByteArray part = m_bytes.mid(m_pos, n);
        m_pos += part.size();
        return part;
    }

private:
    const QByteArray &m_bytes;
    int m_pos = 0;
};

// A value of the given form: mostly one the option's load rule has to deal
// with (small numbers round the bounds of a choice, extremes, signs, blanks,
// quotes, other spellings), sometimes one of another form or damaged,
// picked by `choice` (texts and damage take more bytes).
QByteArray generated_value(const option_line &option, std::uint8_t choice, byte_source &in)
{
    static const QByteArray numbers[] = {"365", "366", "2147483647", "-2147483648", "2147483648", "99999999999",
                                         "+1", " 1 ", "\"1\"", "1.5", "0x10", "1e3", "01", "", "true", "-0"};
    static const QByteArray truths[] = {"true", "false", "1", "0", "TRUE", "False", "yes", "", "2", "\"true\"",
                                        "-1", " true", "@Variant(\\0\\0\\0\\x1\\x1)"};
    static const QByteArray stored[] = {"2024-02-29", "2000-01-01", "1999-13-01", "", "@Invalid()",
                                        "\"Courier New,9,-1,5,50,0,0,0,0,0\"", "Courier New,9,-1,5,50,0,0,0,0,0",
                                        "DejaVu Sans,11,-1,5,50,0,0,0,0,0,Bold", "@ByteArray(x)",
                                        "@DateTime(\\0\\0\\0\\x10)", "@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)"};
    static const QByteArray specials[] = {",", "\"", "\\", "\\x40", ";", "=", " ", "%", "\\\n", "@Variant(",
                                          "C:/Corvane/system/a.syf", "\xc3\xbc", "\xfc"};
    const auto pick = [](const auto &list, std::uint8_t b) { return list[b % (sizeof(list) / sizeof(list[0]))]; };
    option_line::kind form = option.form;
    if (choice >= 224)   // one of another form
        form = option_line::kind(choice % 4);
    switch (form) {
    case option_line::number:
        return choice < 160 ? QByteArray::number(int(choice % 8) - 2) : pick(numbers, choice);
    case option_line::truth:
        return pick(truths, choice);
    case option_line::stored:
        if (choice % 4 == 0)
            return option.value;   // as the program writes it
        if (choice % 4 == 1)       // its stored form, damaged
            return option.value.left(in.next() % (option.value.size() + 1)) + in.take(in.next() % 8);
        return pick(stored, choice / 4);
    case option_line::text:
        break;
    }
    // A text: the fuzzer's bytes, with the characters the reader treats apart.
    QByteArray value;
    for (int parts = choice % 6; parts > 0; --parts) {
        const std::uint8_t part = in.next();
        value += part < 128 ? in.take(part % 8) : pick(specials, part);
    }
    return value;
}

// A settings file built from the fuzzer's bytes, so that the fuzzer spends
// its time on files with the program's options in them rather than on
// finding the group, a name, "=" and a value in that order: a line for each
// option of [option] (names and forms from what the program writes) with a
// value of the option's form, picked by one byte each (some options left
// out), then further lines: options again, now and then another group, a
// comment, a damaged line or header, a name spelt otherwise, a line
// continued, the end of the file without a line end.
QByteArray generated_file(const QByteArray &bytes)
{
    static const QVector<option_line> options = program_options();
    static const QByteArray headers[] = {"[option]", "[General]", "[Option]", "[option", "[ option ]", "[%6Fption]",
                                         "[other]", "[]", "option]"};
    // Of the 256 values of a line's first byte, these make a plain line of an option.
    const int plain_lines = std::min(4 * options.size(), 192);
    byte_source in(bytes);
    const std::uint8_t flags = in.next();
    const QByteArray end = (flags & 2) ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray file = (flags & 1) ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    if (!(flags & 4))
        file += "[option]" + end;
    const auto value = [&in](const option_line &option) { return generated_value(option, in.next(), in); };
    for (const option_line &option : options) {
        const std::uint8_t choice = in.next();
        if (choice < 248)
            file += option.name + '=' + generated_value(option, choice, in) + end;
    }
    while (!in.empty()) {
        const std::uint8_t what = in.next();
        if (what < plain_lines) {
            const option_line &option = options.at(what % options.size());
            file += option.name + '=' + value(option) + end;
            continue;
        }
        const option_line &option = options.at(in.next() % options.size());
        QByteArray name = option.name;
        switch (what % 8) {
        case 0:
            file += headers[in.next() % (sizeof(headers) / sizeof(headers[0]))] + end;
            break;
        case 1:
            file += (in.next() % 2 ? "; " : "# ") + in.take(in.next() % 12) + end;
            break;
        case 2:   // a damaged line
            file += in.take(in.next() % 16) + end;
            break;
        case 3:   // a name spelt otherwise: blanks, case, an escape, a path
            switch (in.next() % 5) {
            case 0: name = ' ' + name + ' '; break;
            case 1: name = name.toUpper(); break;
            case 2: name.replace("_", "%5F"); break;
            case 3: name = "option/" + name; break;
            default: name += in.take(2); break;
            }
            file += name + '=' + value(option) + end;
            break;
        case 4:   // a value continued on the next line, or followed by a comment
            file += name + '=' + value(option) + (in.next() % 2 ? "\\" + end : QByteArray(" ;x"))
                    + value(option) + end;
            break;
        case 5:   // no line end at the end of the file
            file += name + '=' + value(option);
            return file;
        default:  // the same option twice
            file += name + '=' + value(option) + end + name + '=' + value(option) + end;
            break;
        }
    }
    return file;
}

// Whether the two values are written the same (comparable), for most keys
// by their texts: the values of most keys are texts, and turning each into
// the bytes of a stream took more time than reading the file.
bool same_as_written(const QVariant &a, const QVariant &b)
{
    // A null text is written as an empty one, and the two compare equal.
    if (a.userType() == QMetaType::QString && b.userType() == QMetaType::QString)
        return a.toString() == b.toString();
    return comparable(a) == comparable(b);
}

// A settings file as the toolkit reads it: its status as reading it left
// it, then parsed whole (a key such as "1\\1" in [General] is found by name
// only once its section was parsed), with every key it holds, listed once.
// Each file is read by one object only: the toolkit keeps what it read of a
// file by its name, and a second object would get that copy without the
// first one's check for a byte-order mark, and read its texts as Latin-1.
struct parsed_file
{
    explicit parsed_file(const QString &name)
        : settings(name, QSettings::IniFormat), status(settings.status()), keys(settings.allKeys())
    {
    }
    const QSettings settings;
    const QSettings::Status status;
    const QStringList keys;
};

// The keys of `before` whose value reads differently from `after`. A key the
// toolkit lists but cannot give a value for (an odd spelling of its name) is
// nothing the program could keep or lose.
QString lost_keys(const parsed_file &before_file, const parsed_file &after_file, const QSet<QString> &changeable)
{
    const QSettings &before = before_file.settings;
    const QSettings &after = after_file.settings;
    // A name with an empty part ("/", "a//b", a key below a header "[]") the
    // toolkit writes back without it, and where that spelling is the name of
    // another key (one in [General], say), the two are one key then: one of
    // the two values goes, and that is the toolkit's way of writing.
    const auto odd_parts = [](const QString &key) {
        return key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/')) || key.contains(QLatin1String("//"));
    };
    QSet<QString> respelled;
    const QStringList &keys = before_file.keys;
    for (const QString &key : keys) {
        if (odd_parts(key))
            respelled.insert(key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/')));
    }
    QStringList lost;
    for (const QString &key : keys) {
        const QVariant value = before.value(key);
        // So is the first name of a file with a byte-order mark and no
        // section header, which the toolkit reads with the mark's three
        // bytes in front.
        const bool odd_name = odd_parts(key) || respelled.contains(key)
                              || key.startsWith(QString::fromLatin1("\xEF\xBB\xBF"));
        if (changeable.contains(key) || !value.isValid() || odd_name)
            continue;
        if (!same_as_written(after.value(key), value))
            lost.append(key);
    }
    return lost.join(QStringLiteral(", "));
}

// The toolkit keeps what it read of settings files after their last reader
// is gone, in a cache where a file costs 10 and a quarter of its keys, up to
// 100 in all; a file let go that would go beyond pushes out the ones let go
// longest ago. An input's files would stay there until later inputs pushed
// them out, and libFuzzer, counting more allocations than releases, would
// take the input for a possible leak and run it again. A file of 360 keys
// costs 100 alone: held while an input runs and let go at its end, it
// pushes out every file of the input, and the next input finds it in the
// cache, read already. So each input ends with the cache as it began.
class settings_cache_reset
{
public:
    settings_cache_reset() : m_file(file(), QSettings::IniFormat)
    {
        m_file.value(QStringLiteral("cache/key"));   // reads its keys the first time
    }

private:
    static QString file()
    {
        static const QString path = [] {
            const QString name = fuzz_support::working_folder() + QStringLiteral("/cache.ini");
            QByteArray text("[cache]\nkey=1\n");
            for (int i = 1; i < 360; ++i)
                text += "key" + QByteArray::number(i) + "=1\n";
            fuzz_support::write_file(name, text);
            QSettings(name, QSettings::IniFormat).value(QStringLiteral("cache/key"));
            return name;
        }();
        return path;
    }

    QSettings m_file;
};

bool valid_utf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QSet<QString> written_keys = program_file().keys;
    static const QSet<QString> loaded_keys{QStringLiteral("option/s_user_jeton_style")};

    const settings_cache_reset cache_reset;   // last to go
    // An input that begins with a byte from 0x80 to 0xEE, which begins no
    // settings file worth reading as it stands (a byte-order mark begins
    // with 0xEF, 0xFE or 0xFF), describes a file (generated_file); any other
    // is the file itself. About half the inputs the fuzzer makes are each.
    const QByteArray bytes = fuzz_support::bytes(data, size);
    const bool described = size > 0 && data[0] >= 0x80 && data[0] < 0xEF;
    const QByteArray input = described ? generated_file(bytes.mid(1)) : bytes;
    fuzz_support::scratch_folder folder;
    fuzz_support::write_file(ini_name, input);
    // The toolkit's view of the file, read from a copy that nothing writes to;
    // values it cannot read safely are text in it, as the program reads them.
    const QByteArray defused = setting::defused_ini_text(input);
    fuzz_support::write_file(QStringLiteral("original.ini"), defused);
    const parsed_file original(QStringLiteral("original.ini"));
    const QSettings::Status status = original.status;
    // A file with text of which the toolkit reads no option counts as damaged.
    const QStringList &original_keys = original.keys;
    const bool no_option = !input.trimmed().isEmpty()
                           && std::none_of(original_keys.cbegin(), original_keys.cend(), [](const QString &key) {
                                  return key.startsWith(QLatin1String("option/"));
                              });

    const option_values file_options = expected_options(original.settings);

    setting loaded;
    loaded.load_ini();
    const option_values loaded_options = options(loaded);
    FUZZ_CHECK(loaded_options == file_options,
               QStringLiteral("loaded: %1\nin file: %2").arg(option_text(loaded_options), option_text(file_options)));

    if (status == QSettings::FormatError || defused != input || no_option) {
        FUZZ_CHECK(loaded.load_found_damaged_file(), QString());
        FUZZ_CHECK(fuzz_support::read_file(loaded.damaged_backup_path()) == input, loaded.damaged_backup_path());
    } else {
        FUZZ_CHECK(!loaded.load_found_damaged_file(), QString());
    }
    const QByteArray after_load = fuzz_support::read_file(ini_name);
    fuzz_support::write_file(QStringLiteral("after_load.ini"), after_load);
    const parsed_file after_load_file(QStringLiteral("after_load.ini"));
    const QString lost_on_load = lost_keys(original, after_load_file, loaded_keys);
    // A file marked as UTF-8 that is none: the toolkit replaces what it cannot
    // decode when it reads, before the program sees anything (left open).
    if (!(input.startsWith("\xEF\xBB\xBF") && !valid_utf8(input)))
        FUZZ_CHECK(lost_on_load.isEmpty(), lost_on_load);
    // Saving makes the file safe again first; mostly that changes nothing,
    // and the file as loaded is read as it is.
    const QByteArray after_load_safe = setting::defused_ini_text(after_load);
    std::unique_ptr<parsed_file> safe_file;
    if (after_load_safe != after_load) {
        fuzz_support::write_file(QStringLiteral("after_load_safe.ini"), after_load_safe);
        safe_file = std::make_unique<parsed_file>(QStringLiteral("after_load_safe.ini"));
    }

    loaded.save_ini();
    FUZZ_CHECK(!loaded.last_save_failed(), QString());
    fuzz_support::write_file(QStringLiteral("after_save.ini"), fuzz_support::read_file(ini_name));
    const QString lost_on_save = lost_keys(safe_file ? *safe_file : after_load_file,
                                           parsed_file(QStringLiteral("after_save.ini")), written_keys);
    FUZZ_CHECK(lost_on_save.isEmpty(), lost_on_save);

    setting reloaded;
    reloaded.load_ini();
    const option_values reloaded_options = options(reloaded);
    FUZZ_CHECK(reloaded_options == loaded_options,
               QStringLiteral("loaded:   %1\nreloaded: %2")
                   .arg(option_text(loaded_options), option_text(reloaded_options)));
    return 0;
}
