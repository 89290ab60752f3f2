#include "app/setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/regular_file.h"
#include "platform/user_dialogs.h"
#include "platform/whole_file_read.h"
#include "platform/whole_file_write.h"

namespace {

const char *const group_name = "option";

int normalised_language(int v)
{
    return (v == 0 || v == 1) ? v : 2;
}

int normalised_history_selection(int v)
{
    return (v >= 1 && v <= 3) ? v : 0;
}

// A font stored by the toolkit comes back as a font; a hand-written text is
// accepted when it parses as a font description the toolkit's font can hold;
// anything else is the default. A style number other than normal, italic or
// oblique parses, but the font's stored form keeps only whether it is
// slanted, so such a font came back italic after the next save.
QFont font_from_variant(const QVariant &v)
{
    if (v.userType() == QMetaType::QFont)
        return v.value<QFont>();
    if (v.userType() == QMetaType::QString) {
        QFont f;
        if (f.fromString(v.toString()) && static_cast<int>(f.style()) <= QFont::StyleOblique)
            return f;
    }
    return QFont();
}

// A hand-edited file may hold a text with commas unquoted (the chip styles
// "a,b,c,d", a path); the INI reader then hands back a list: join it again.
QString text_from_variant(const QVariant &v)
{
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// The toolkit stores a date by its day number in 32 bits without a sign,
// 0 meaning no date. A date outside (a damaged stored date and time gives
// any) would come back as another date or none at the next start: it reads
// as no date, as a value that makes no date does.
QDate storable_date(const QDate &date)
{
    const qint64 day = date.toJulianDay();
    return date.isValid() && day >= 1 && day <= qint64(0xffffffffu) ? date : QDate();
}

const char utf8_bom[] = "\xEF\xBB\xBF";

// The toolkit's INI writer puts each key on a line of its own, ended by a
// line end, below one header line per section (sections are parted by an
// empty line). The section is the part of the key before its first "/", the
// rest the name in it; keys that come to the same section and name ("/a" and
// "a") share a line. A file cut short lacks a line or ends inside one.
bool complete_ini_text(const QByteArray &text, const QStringList &keys)
{
    // Counted by views into the keys: a key's line is told apart by the key
    // itself, but "/a" by "a", the key it shares a line with.
    QSet<QStringView> sections;
    QSet<QStringView> names;
    names.reserve(keys.size());
    for (const QString &key : keys) {
        const int slash = key.indexOf(QLatin1Char('/'));
        sections.insert(QStringView(key).left(std::max(slash, 0)));
        names.insert(slash == 0 && key.indexOf(QLatin1Char('/'), 1) < 0 ? QStringView(key).mid(1) : QStringView(key));
    }
    // Lines that hold more than a carriage return, counted in place.
    int filled = 0;
    const char *const d = text.constData();
    for (int begin = 0, n = text.size(); begin < n;) {
        const char *const end = static_cast<const char *>(std::memchr(d + begin, '\n', size_t(n - begin)));
        const int length = end ? int(end - d) - begin : n - begin;
        if (length > 1 || (length == 1 && d[begin] != '\r'))
            ++filled;
        begin += length + 1;
    }
    return text.endsWith('\n') && filled == names.size() + sections.size();
}

// A file that holds something of which the toolkit reads no option at all
// (random bytes, a file saved as UTF-16) is damaged, though the toolkit
// reports no error for it: every option would take its default and the
// next write replace the file.
bool no_option_readable(const QSettings &ini, const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const QStringList keys = ini.allKeys();
    const QString prefix = QLatin1String(group_name) + QLatin1Char('/');
    return std::none_of(keys.cbegin(), keys.cend(), [&prefix](const QString &key) { return key.startsWith(prefix); });
}

QString backup_name(const QString &path, int n)
{
    return n == 1 ? path + QStringLiteral(".damaged") : path + QStringLiteral(".damaged-") + QString::number(n);
}

// Anything at all stands at the name: also a link that leads nowhere.
bool name_taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString free_backup_name(const QString &path)
{
    int n = 1;
    while (name_taken(backup_name(path, n)))
        ++n;
    return backup_name(path, n);
}

// One character of a value as the toolkit's INI reader unescapes it ("@",
// "\x40" and "\100" all give "@"), with the bytes it came from.
struct unescaped_char
{
    ushort c;
    int begin;
    int end;
};

// One line of the file as the toolkit's INI reader delimits it: a line end
// inside quotes or after a backslash continues it, a ";" outside quotes ends
// it (a comment follows), a ";" at its start makes it a comment. `equals` is
// its first "=" outside quotes, or -1. False at the end of the text.
struct ini_line
{
    int begin;
    int end;
    int equals;
};

bool is_ini_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool next_ini_line(const QByteArray &text, int *pos, ini_line *line)
{
    const char *const d = text.constData();
    const int n = text.size();
    bool in_quotes = false;
    line->equals = -1;
    int begin = *pos;
    while (begin < n && is_ini_space(d[begin]))
        ++begin;
    int i = begin;
    while (i < n) {
        const char c = d[i++];
        if (c == '=') {
            if (!in_quotes && line->equals < 0)
                line->equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == begin + 1) {
                ++begin;
            } else if (!in_quotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char e = d[i++];
                if (i < n && ((e == '\n' && d[i] == '\r') || (e == '\r' && d[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            in_quotes = !in_quotes;
        } else if (c == ';') {
            if (i == begin + 1) {
                while (i < n && d[i] != '\n' && d[i] != '\r')
                    ++i;
                while (i < n && is_ini_space(d[i]))
                    ++i;
                begin = i;
            } else if (!in_quotes) {
                --i;
                break;
            }
        }
    }
    *pos = i;
    line->begin = begin;
    line->end = i;
    return i > begin;
}

// The value of a hex digit of an escape, -1 for any other character.
int hex_value(ushort c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The first `head_size` characters of each entry of the value in
// text[from, to) as the toolkit reads it: a value is a list where a ","
// stands outside quotes; blanks are skipped at the start of an entry and
// behind a closing quote, and quotes themselves give nothing ("" @Variant(
// begins an entry with "@"). In a file marked as UTF-8 the reader decodes
// each stretch between "\", '"' and "," on its own, dropping a byte-order
// mark at its start (their places go to `dropped_marks`, where given).
// Other bytes count one a character: that reads a character beyond ASCII as
// several, none of them ASCII, which can only find more stored forms than
// the reader would.
QVector<QVector<unescaped_char>> value_heads(const QByteArray &text, int from, int to, bool utf8, int head_size,
                                             QVector<int> *dropped_marks = nullptr)
{
    static const char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},   {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
    const char *const d = text.constData();
    QVector<QVector<unescaped_char>> heads(1);
    const auto add = [&heads, head_size](ushort c, int begin, int end) {
        if (heads.last().size() < head_size)
            heads.last().append({c, begin, end});
    };
    const auto skip_blanks = [d, to](int i) {
        while (i < to && (d[i] == ' ' || d[i] == '\t'))
            ++i;
        return i;
    };
    bool in_quotes = false;
    int i = skip_blanks(from);
    while (i < to) {
        const int begin = i;
        const char c = d[i];
        if (c == '"') {
            ++i;
            in_quotes = !in_quotes;
            if (!in_quotes)
                i = skip_blanks(i);
            continue;
        }
        if (c == ',' && !in_quotes) {
            heads.append(QVector<unescaped_char>());
            i = skip_blanks(i + 1);
            continue;
        }
        if (c != '\\') {
            int run_end = i + 1;
            while (run_end < to && d[run_end] != '\\' && d[run_end] != '"' && d[run_end] != ',')
                ++run_end;
            if (utf8 && run_end - i >= 3 && text.mid(i, 3) == utf8_bom) {
                if (dropped_marks)
                    dropped_marks->append(i);
                i += 3;
            }
            // Once the entry's head is full, the rest of the stretch adds nothing.
            for (; i < run_end && heads.last().size() < head_size; ++i)
                add(uchar(d[i]), i, i + 1);
            i = run_end;
            continue;
        }
        if (++i >= to)
            break;
        const char e = d[i++];
        bool done = false;
        for (const auto &code : named) {
            if (e == code[0]) {
                add(uchar(code[1]), begin, i);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (e == '\n' || e == '\r') {
            // A line continued: CR LF and LF CR are one line end, as the reader takes them.
            if (i < to && (d[i] == '\n' || d[i] == '\r') && d[i] != e)
                ++i;
            continue;
        }
        uint value = 0;
        if (e == 'x' && i < to && hex_value(d[i]) >= 0) {
            while (i < to && hex_value(d[i]) >= 0)
                value = value * 16 + uint(hex_value(d[i++]));
            add(ushort(value), begin, i);
        } else if (e >= '0' && e <= '7') {
            value = uint(e - '0');
            while (i < to && d[i] >= '0' && d[i] <= '7')
                value = value * 8 + uint(d[i++] - '0');
            add(ushort(value), begin, i);
        }
        // any other escaped character is dropped, as the reader does
    }
    return heads;
}

// The toolkit writes a character U+FEFF in a file marked as UTF-8 as its
// three bytes, and where they begin a stretch of a value (its start, behind
// an escape, a quote or a ","), its own reader takes them for a byte-order
// mark and drops them: the value would read differently once saved. Such
// bytes are written as an escape instead; a hex digit behind it would
// continue that escape, so it is escaped as well, as the toolkit does. The
// bytes of a mark right behind such digits then begin a stretch in turn, so
// the text is looked at again until no mark begins one.
QByteArray with_marks_escaped(const QByteArray &text)
{
    QByteArray escaped = text;
    for (;;) {
        QVector<int> dropped;
        int pos = 3;
        ini_line line{};
        while (next_ini_line(escaped, &pos, &line)) {
            if (escaped.at(line.begin) != '[' && line.equals >= 0)
                value_heads(escaped, line.equals + 1, line.end, true, 0, &dropped);
        }
        if (dropped.isEmpty())
            return escaped;
        for (int d = dropped.size() - 1; d >= 0; --d) {
            QByteArray replacement("\\xfeff");
            int end = dropped.at(d) + 3;
            for (; end < escaped.size() && hex_value(uchar(escaped.at(end))) >= 0; ++end)
                replacement += "\\x" + QByteArray::number(uchar(escaped.at(end)), 16);
            escaped.replace(dropped.at(d), end - dropped.at(d), replacement);
        }
    }
}

// The toolkit writes a file it read as UTF-8 through its codec one UTF-16
// unit at a time, and the UTF-8 codec drops a surrogate it sees alone: a
// character beyond U+FFFF (an emoji in a path, say) was lost at the next
// save. This codec reads as UTF-8 and writes as UTF-8, but a surrogate as
// the escape "\x" the toolkit's reader takes back (two in a row make the
// character again, one alone stays itself); hex digits right behind it are
// escaped as well, as the toolkit escapes them behind its own escapes. A
// digit escaped needlessly, behind a value that ended in a surrogate, reads
// back the same.
class settings_utf8_codec : public QTextCodec
{
public:
    static settings_utf8_codec *instance()
    {
        // The toolkit owns the codecs made and deletes them at its end.
        static settings_utf8_codec *const codec = new settings_utf8_codec;
        return codec;
    }
    // Before a file is written: nothing written yet asks for a digit escaped.
    static void begin_file() { escape_hex_digit() = false; }

    QByteArray name() const override { return QByteArrayLiteral("x-corvane-settings-UTF-8"); }
    int mibEnum() const override { return -106; }   // no number of its own

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override
    {
        return utf8()->toUnicode(in, length, state);
    }

    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
    {
        QByteArray out;
        bool &escape_digit = escape_hex_digit();
        for (int i = 0; i < length; ++i) {
            const ushort c = in[i].unicode();
            if (in[i].isSurrogate() || (escape_digit && hex_value(c) >= 0)) {
                out += "\\x" + QByteArray::number(c, 16);
                escape_digit = true;
            } else {
                out += utf8()->fromUnicode(in + i, 1);
                escape_digit = false;
            }
        }
        return out;
    }

private:
    settings_utf8_codec() = default;
    static QTextCodec *utf8()
    {
        static QTextCodec *const codec = QTextCodec::codecForMib(106);
        return codec;
    }
    static bool &escape_hex_digit()
    {
        thread_local bool escape = false;
        return escape;
    }
};

// Types whose stored form holds no count of entries: a settings file holds
// texts, numbers, dates, fonts and colours. Lists and maps are left out.
bool plain_variant_type(quint32 type)
{
    switch (type) {
    case 0:                          // no value
    case 1: case 2: case 3: case 4:  // bool, int, uint, qlonglong
    case 5: case 6: case 7:          // qulonglong, double, QChar
    case 10: case 12: case 13:       // QString, QByteArray, QBitArray
    case 14: case 15: case 16:       // QDate, QTime, QDateTime
    case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26:   // rectangles, sizes, lines, points
    case 64: case 67:                // QFont, QColor
        return true;
    default:
        return false;
    }
}

} // namespace

// The toolkit reads a stored "@Variant(...)" (and "@DateTime(...)") by
// deserialising its bytes and trusts the counts in them: a damaged count of a
// list makes it reserve room for billions of entries, and the program dies at
// every start. Such values of any type but the plain ones are turned into
// text by changing their "@". The file is read line by line and value by
// value as the toolkit reads it, so that a text that merely holds the marker
// (a path with "=@Variant(" in it, as the program itself may write one) is
// left as it is.
QByteArray setting::defused_ini_text(const QByteArray &text)
{
    // A marker begins with "@", written as it is or as an escape.
    if (!text.contains('@') && !text.contains('\\'))
        return text;
    static const QByteArray markers[] = {QByteArrayLiteral("@Variant("), QByteArrayLiteral("@DateTime(")};
    const int type_size = 4;
    const int head_size = markers[1].size() + type_size;
    const bool utf8 = text.startsWith(utf8_bom);
    QVector<unescaped_char> defuse;   // each "@" to change, in order
    int pos = utf8 ? 3 : 0;
    ini_line line{};
    while (next_ini_line(text, &pos, &line)) {
        // A section header holds no value, nor does a line without "=";
        // a value without "@" and "\" holds no marker either.
        if (text.at(line.begin) == '[' || line.equals < 0)
            continue;
        const char *const value = text.constData() + line.equals + 1;
        const size_t value_size = size_t(line.end - line.equals - 1);
        if (!std::memchr(value, '@', value_size) && !std::memchr(value, '\\', value_size))
            continue;
        for (const QVector<unescaped_char> &head : value_heads(text, line.equals + 1, line.end, utf8, head_size)) {
            for (const QByteArray &marker : markers) {
                const int marker_size = marker.size();
                if (head.size() < marker_size + type_size)
                    continue;
                int k = 0;
                while (k < marker_size && head.at(k).c == uchar(marker.at(k)))
                    ++k;
                if (k < marker_size)
                    continue;
                quint32 type = 0;
                for (int b = 0; b < type_size; ++b) {
                    const ushort c = head.at(marker_size + b).c;
                    type = type << 8 | (c > 0xff ? '?' : c);   // the reader takes the text as Latin-1
                }
                // The toolkit writes the date-time form for a date and time
                // only; any other type in it reads differently once written
                // back, in the other form.
                const bool plain = marker == markers[1] ? type == QMetaType::QDateTime : plain_variant_type(type);
                if (!plain)
                    defuse.append(head.first());
            }
        }
    }
    QByteArray defused = text;
    for (int d = defuse.size() - 1; d >= 0; --d)
        defused.replace(defuse.at(d).begin, defuse.at(d).end - defuse.at(d).begin, "#");
    return defused;
}

setting::setting(QObject *parent)
    : QObject(parent)
    , m_ini_path(QStringLiteral("./corvane.ini"))
    , m_user_jeton_style(QStringList() << QString() << QString() << QString() << QString())
{
}

setting::~setting() = default;

void setting::set_scr_res_factor(int v)
{
    m_scr_res_factor = v;
    m_scr_res_scale = v >= 1 ? v / 10.0 : 0.0;
}

QString setting::get_user_sys_file(int player) const
{
    return valid_player(player) ? m_user_sys_file[player] : QString();
}

void setting::set_user_sys_file(const QString path, int player)
{
    if (valid_player(player))
        m_user_sys_file[player] = path;
}

QString setting::get_user_out_file(int player) const
{
    return valid_player(player) ? m_user_out_file[player] : QString();
}

void setting::set_user_out_file(const QString path, int player)
{
    if (valid_player(player))
        m_user_out_file[player] = path;
}

int setting::get_user_jeton_style(int player) const
{
    if (!valid_player(player) || player >= m_user_jeton_style.size())
        return 0;
    bool ok = false;
    const int style = m_user_jeton_style.at(player).toInt(&ok, 10);
    return ok ? style : 0;
}

void setting::set_user_jeton_style(int player, int style)
{
    if (valid_player(player) && player < m_user_jeton_style.size())
        m_user_jeton_style[player] = QString::number(style);
}

int setting::default_scr_res_factor_for(int width, int height)
{
    if (width <= 1187 || height < 700)
        return 3;
    if (width > 1484 && height > 861)
        return 0;
    if (width > 1336 && height > 780)
        return 1;
    return 2;
}

int setting::default_scr_res_factor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect desktop = screen->virtualGeometry();
    return default_scr_res_factor_for(desktop.width(), desktop.height());
}

QString setting::damaged_backup_error() const
{
    return m_backup_system_error.isEmpty() ? QString() : text_file::system_reason(m_backup_system_error);
}

QString setting::damage_reason() const
{
    return text_file::refusal_reason(m_damage_kind, ini_size_limit);
}

// The bytes that were read, not a copy made by name: the name may have turned
// into a named pipe meanwhile. The copy is made anew, as the update's partial
// file is: whatever stands at a name (a link, one leading out of the working
// folder or nowhere, a named pipe, an older copy) is neither followed, opened
// nor replaced, and the copy takes the next free name.
bool setting::keep_damaged_copy(const QByteArray &text)
{
    m_load_damaged = true;
    for (int n = 1;; ++n) {
        const QString backup = backup_name(m_ini_path, n);
        QFile copy(backup);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            if (name_taken(backup))
                continue;
            m_backup_system_error = copy.errorString();
            return false;
        }
        // Unbuffered and written on after a part: the write that fails then
        // tells the system's reason (a full disk).
        qint64 done = 0;
        while (done < text.size()) {
            const qint64 written = copy.write(text.constData() + done, text.size() - done);
            if (written <= 0)
                break;
            done += written;
        }
        if (done < text.size() || !text_file::flush_to_disk(copy)) {
            m_backup_system_error = copy.errorString();
            copy.close();
            copy.remove();
            return false;
        }
        m_damaged_backup = backup;
        m_backup_system_error.clear();
        return true;
    }
}

// A file too large to read, or no regular file, is moved aside whole under
// the name of a damaged copy (a link as the link): copying it could take all
// the disk or never end.
bool setting::set_damaged_file_aside(text_file::refusal why)
{
    m_load_damaged = true;
    m_damage_kind = why;
    const QString backup = free_backup_name(m_ini_path);
    if (std::rename(QFile::encodeName(m_ini_path).constData(), QFile::encodeName(backup).constData()) != 0) {
        m_backup_system_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_damaged_backup = backup;
    m_backup_system_error.clear();
    return true;
}

// Reads the file and turns the values the toolkit cannot read safely into
// text, in `safe_text` and in the file, keeping the file as it was as a
// damaged copy; `holds_safe_text` tells whether the file was read and holds
// `safe_text` now. False when the file needs that but cannot be copied or
// rewritten: then it must not be written; what was read stays readable.
bool setting::make_ini_file_safe(QByteArray *safe_text, QString *error, bool *holds_safe_text)
{
    safe_text->clear();
    *holds_safe_text = false;
    QByteArray text;
    text_file::refusal why = text_file::refusal::none;
    if (!text_file::read_bytes(m_ini_path, &text, nullptr, ini_size_limit, &why)) {
        // A missing file, one that cannot be opened, or a folder in its place
        // holds no option; it cannot be written either, and the save says so.
        if (why == text_file::refusal::cannot_open || QFileInfo(m_ini_path).isDir() || set_damaged_file_aside(why))
            return true;
        *error = tr("Die beschädigte Datei konnte nicht gesichert werden");
        return false;
    }
    *safe_text = defused_ini_text(text);
    if (*safe_text == text) {
        *holds_safe_text = true;
        return true;
    }
    if (!keep_damaged_copy(text)) {
        *error = tr("Die beschädigte Datei konnte nicht gesichert werden");
        return false;
    }
    *holds_safe_text = text_file::save_whole(m_ini_path, *safe_text, error);
    return *holds_safe_text;
}

// A reserved example host until the maker names its server, so that nothing
// real is contacted.
QString setting::default_update_base_url()
{
    return QStringLiteral("https://www.corvane.example");
}

void setting::load_ini()
{
    m_load_damaged = false;
    m_damaged_backup.clear();
    m_backup_system_error.clear();
    m_damage_kind = text_file::refusal::none;

    QByteArray text;
    QString unsafe_reason;
    bool read = false;
    const bool writable = make_ini_file_safe(&text, &unsafe_reason, &read);
    // The toolkit reads a copy of what was read and made safe: so it never
    // opens a name that may have turned into a named pipe, and every
    // readable value is read even where the file itself could not be made
    // safe. Where the temporary folder cannot take the copy (full, not
    // writable) and the file holds what was read, the file is read itself,
    // through the descriptor it is open under, or by its name where the
    // system has no /proc to name the descriptor. A copy that cannot be made
    // says nothing about the file: it is no damage.
    QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("corvane.ini.XXXXXX")));
    const bool copied = copy.open() && copy.write(text) == text.size() && copy.flush();
    copy.close();
    QFile file(m_ini_path);
    QString source = copied ? copy.fileName() : QString();
    if (!copied && read && text_file::open_regular(file, ini_size_limit))
        source = text_file::open_file_name(file, m_ini_path);
    QSettings ini(source, QSettings::IniFormat);
    if (!m_load_damaged && !source.isEmpty()
        && (ini.status() == QSettings::FormatError || no_option_readable(ini, text))) {
        // The reader skips what it cannot parse, and the next write would drop
        // it for good: keep the file as it was before anything is written.
        keep_damaged_copy(text);
    }
    // The toolkit parses a group when it is first asked for, and a damaged
    // group header can hide a later group of the same name from that lookup;
    // parsed whole, the values read are those a save keeps.
    ini.allKeys();

    ini.beginGroup(QLatin1String(group_name));
    m_balkenzeit = ini.value(QStringLiteral("s_balkenzeit"), 60000).toInt();
    m_language = static_cast<general_setting::setting_language>(
        normalised_language(ini.value(QStringLiteral("s_language"), 0).toInt()));
    m_language_term = ini.value(QStringLiteral("s_language_term"), 0).toInt() != 0 ? 1 : 0;
    m_start_jetons = ini.value(QStringLiteral("s_start_jetons"), 2000).toInt();
    m_setzart = ini.value(QStringLiteral("s_setzart"), 0).toInt() == 1 ? 1 : 0;
    m_setzart_real_size = ini.value(QStringLiteral("s_setzart_real_size"), 2).toInt();
    // A chip worth nothing or less would make bets free or even pay for them.
    if (m_setzart_real_size < 1)
        m_setzart_real_size = 2;
    m_wheel_disabled = ini.value(QStringLiteral("s_wheel_disabled"), false).toBool();
    m_su_shortthrow_activ = ini.value(QStringLiteral("s_su_shortthrow_activ"), false).toBool();
    m_jeton_to_win = ini.value(QStringLiteral("s_jeton_to_win"), true).toBool();
    m_tip_def_index = ini.value(QStringLiteral("s_tip_def_index"), 0).toInt();
    m_table_form = ini.value(QStringLiteral("s_table_form"), 0).toInt() == 1 ? 1 : 0;
    m_pr_color = ini.value(QStringLiteral("s_pr_color"), false).toBool();
    m_pr_landscape = ini.value(QStringLiteral("s_pr_landscape"), true).toBool();
    m_hand_change_sign_index = ini.value(QStringLiteral("s_hand_change_sign_index"), 0).toInt();

    // Levels outside -1..3 would shrink lengths to nothing; treat them like -1.
    int level = ini.value(QStringLiteral("s_scr_res_factor"), -1).toInt();
    if (level < -1 || level > 3)
        level = -1;
    if (level == -1)
        level = default_scr_res_factor();
    set_scr_res_factor(level);

    m_year_statistic = ini.value(QStringLiteral("s_year_statistic"), true).toBool();
    m_use_history_text_files = ini.value(QStringLiteral("s_use_history_text_files"), true).toBool();
    m_use_history_throws_startup = ini.value(QStringLiteral("s_use_history_throws_startup"), false).toBool();
    m_raw_load_history_stat_type_index = ini.value(QStringLiteral("s_load_history_stat_type_index"), 0).toInt();
    m_load_history_stat_type_index = normalised_history_selection(m_raw_load_history_stat_type_index);
    // The options offer 2 to 365 days; a value beyond 0 to 365 (the most
    // negative one could not even be negated when the days are counted
    // back) is brought into that range.
    m_history_days_count = qBound(0, ini.value(QStringLiteral("s_history_days_count"), 0).toInt(), max_history_days);
    m_history_year_index = ini.value(QStringLiteral("s_history_year_index"), 0).toInt();
    m_history_fix_date = storable_date(ini.value(QStringLiteral("s_history_fix_date"), QDate(2000, 1, 1)).toDate());
    m_add_lofil_throw_to_year_stat = ini.value(QStringLiteral("s_add_lofil_throw_to_year_stat"), false).toBool();
    m_single_color_timebar = ini.value(QStringLiteral("s_single_color_timebar"), false).toBool();
    m_editor_font = font_from_variant(ini.value(QStringLiteral("s_editor_font"), QFont()));
    m_editor_font_size = text_from_variant(ini.value(QStringLiteral("s_editor_font_size"), QStringLiteral("8")));
    for (int p = 0; p < player_count; ++p) {
        m_user_sys_file[p] = text_from_variant(ini.value(QStringLiteral("s_user_sys_file_%1").arg(p + 1), QString()));
        m_user_out_file[p] = text_from_variant(ini.value(QStringLiteral("s_user_out_file_%1").arg(p + 1), QString()));
    }

    m_user_jeton_style = text_from_variant(ini.value(QStringLiteral("s_user_jeton_style"), QStringLiteral("0,0,0,0")))
                             .split(QLatin1Char(','), Qt::KeepEmptyParts);
    // Every player needs an entry; missing ones read as style 0.
    while (m_user_jeton_style.size() < player_count)
        m_user_jeton_style.append(QStringLiteral("0"));

    m_zero_handling = ini.value(QStringLiteral("s_zero_handling"), true).toBool();
    m_auto_update_check = ini.value(QStringLiteral("s_auto_update_check"), true).toBool();
    m_classic_dolly = ini.value(QStringLiteral("s_classic_dolly"), false).toBool();
    m_activation_coldhot_display = ini.value(QStringLiteral("s_activation_coldhot_display"), 30).toInt();
    m_no_throw_direction_change_on_handchange =
        ini.value(QStringLiteral("s_no_throw_direction_change_on_handchange"), true).toBool();
    // An empty address would fetch nothing: the default stands for it.
    m_update_base_url = text_from_variant(ini.value(QStringLiteral("s_update_base_url"))).trimmed();
    if (m_update_base_url.isEmpty())
        m_update_base_url = default_update_base_url();
    m_update_public_key = text_from_variant(ini.value(QStringLiteral("s_update_public_key"))).trimmed();
    ini.endGroup();

    emit ini_parameter_changend();
    // The chip styles go back at once, so that a file without them gains
    // them. Nothing is lost when that fails: the file stays as it was.
    // A file that holds them as that text already (as the program writes
    // them) keeps its bytes: rewriting it would change nothing that is read.
    const QString styles = m_user_jeton_style.join(QLatin1Char(','));
    const QVariant stored_styles = ini.value(QStringLiteral("option/s_user_jeton_style"));
    const bool styles_stored = stored_styles.userType() == QMetaType::QString && stored_styles.toString() == styles;
    if (writable && !styles_stored) {
        QString error;
        store_ini([&styles](QSettings &stored, const QByteArray &) {
            stored.setValue(QStringLiteral("option/s_user_jeton_style"), styles);
        }, &error, read ? &text : nullptr);
    }
}

void setting::tell_if_save_failed() const
{
    if (m_save_failed)
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           tr("Die Einstellungen konnten nicht in \"%1\" gespeichert werden.\n%2")
                               .arg(m_ini_path, m_save_error));
}

// The toolkit writes its files through a save file that, in Qt 5.15, commits
// a file cut short when the disk is full (or a size limit is reached) and
// still reports no error. So it writes a scratch copy here, which is checked
// and then put in the file's place whole (text_file::save_whole); a failed
// save leaves the file as it was. `file_text`, when given, is what the file
// holds, just read by the caller.
bool setting::store_ini(const std::function<void(QSettings &, const QByteArray &)> &set_values, QString *error,
                        const QByteArray *file_text)
{
    QByteArray old_bytes;
    if (file_text)
        old_bytes = *file_text;
    else if (QFileInfo::exists(m_ini_path) && !text_file::read_bytes(m_ini_path, &old_bytes, error, ini_size_limit))
        return false;
    // A fresh name each time: the toolkit keeps what it read of a file by its
    // name and would not read a file it wrote itself again. The old bytes go
    // into it as it is, unsynced: the scratch file is read back and checked
    // below, and only the file put in the old one's place must reach the disk.
    QTemporaryFile scratch(m_ini_path + QStringLiteral(".XXXXXX"));
    if (!scratch.open() || scratch.write(old_bytes) != old_bytes.size() || !scratch.flush()) {
        *error = text_file::system_reason(scratch.errorString());
        return false;
    }
    scratch.close();
    const QString scratch_path = scratch.fileName();
    const bool utf8 = old_bytes.startsWith(utf8_bom);
    QStringList keys;
    {
        QSettings stored(scratch_path, QSettings::IniFormat);
        // The toolkit has read the file now and taken its UTF-8 codec for
        // the mark; it writes through the one given here.
        if (utf8) {
            settings_utf8_codec::begin_file();
            stored.setIniCodec(settings_utf8_codec::instance());
        }
        set_values(stored, old_bytes);
        stored.sync();
        if (stored.status() == QSettings::AccessError) {
            *error = tr("Die Datei kann nicht geschrieben werden");
            return false;
        }
        keys = stored.allKeys();
    }
    QByteArray written;
    if (!text_file::read_bytes(scratch_path, &written, error))
        return false;
    if (!complete_ini_text(written, keys)) {
        *error = tr("Die Datei wurde nicht vollständig geschrieben (kein Platz auf dem Datenträger?)");
        return false;
    }
    // The toolkit reads a file that begins with a byte-order mark as UTF-8
    // and writes it as UTF-8 without the mark; the next read would take it
    // for Latin-1 and change every value with a letter beyond ASCII.
    if (utf8 && !written.startsWith(utf8_bom))
        written.prepend(utf8_bom);
    if (written.startsWith(utf8_bom))
        written = with_marks_escaped(written);
    return written == old_bytes || text_file::save_whole(m_ini_path, written, error);
}

void setting::save_ini()
{
    m_save_error.clear();
    QByteArray safe_text;
    bool read = false;
    if (!make_ini_file_safe(&safe_text, &m_save_error, &read)) {
        m_save_failed = true;
        return;
    }
    m_save_failed = !store_ini([this](QSettings &ini, const QByteArray &old_bytes) {
        if (!m_load_damaged && (ini.status() == QSettings::FormatError || no_option_readable(ini, old_bytes))) {
            // Damaged since it was loaded: keep a copy before it is rewritten.
            keep_damaged_copy(old_bytes);
        }
        write_options(ini);
    }, &m_save_error, read ? &safe_text : nullptr);
}

void setting::write_options(QSettings &ini) const
{
    ini.beginGroup(QLatin1String(group_name));
    ini.setValue(QStringLiteral("s_balkenzeit"), m_balkenzeit);
    ini.setValue(QStringLiteral("s_language"), static_cast<int>(m_language));
    ini.setValue(QStringLiteral("s_language_term"), m_language_term);
    ini.setValue(QStringLiteral("s_start_jetons"), m_start_jetons);
    ini.setValue(QStringLiteral("s_setzart"), m_setzart);
    ini.setValue(QStringLiteral("s_setzart_real_size"), m_setzart_real_size);
    ini.setValue(QStringLiteral("s_wheel_disabled"), m_wheel_disabled);
    ini.setValue(QStringLiteral("s_su_shortthrow_activ"), m_su_shortthrow_activ);
    ini.setValue(QStringLiteral("s_jeton_to_win"), m_jeton_to_win);
    ini.setValue(QStringLiteral("s_tip_def_index"), m_tip_def_index);
    ini.setValue(QStringLiteral("s_table_form"), m_table_form);
    ini.setValue(QStringLiteral("s_pr_color"), m_pr_color);
    ini.setValue(QStringLiteral("s_pr_landscape"), m_pr_landscape);
    ini.setValue(QStringLiteral("s_hand_change_sign_index"), m_hand_change_sign_index);
    ini.setValue(QStringLiteral("s_scr_res_factor"), m_scr_res_factor);
    ini.setValue(QStringLiteral("s_year_statistic"), m_year_statistic);
    ini.setValue(QStringLiteral("s_use_history_text_files"), m_use_history_text_files);
    ini.setValue(QStringLiteral("s_use_history_throws_startup"), m_use_history_throws_startup);
    ini.setValue(QStringLiteral("s_load_history_stat_type_index"), m_load_history_stat_type_index);
    ini.setValue(QStringLiteral("s_history_days_count"), m_history_days_count);
    ini.setValue(QStringLiteral("s_history_year_index"), m_history_year_index);
    ini.setValue(QStringLiteral("s_history_fix_date"), m_history_fix_date);
    ini.setValue(QStringLiteral("s_add_lofil_throw_to_year_stat"), m_add_lofil_throw_to_year_stat);
    ini.setValue(QStringLiteral("s_single_color_timebar"), m_single_color_timebar);
    // The toolkit stores a font in a form that has no room for its style
    // name ("Book", "Condensed", as the font dialog gives them): a font with
    // one is stored as its text, which the loader reads as well.
    ini.setValue(QStringLiteral("s_editor_font"), m_editor_font.styleName().isEmpty()
                                                      ? QVariant(m_editor_font)
                                                      : QVariant(m_editor_font.toString()));
    ini.setValue(QStringLiteral("s_editor_font_size"), m_editor_font_size);
    for (int p = 0; p < player_count; ++p) {
        ini.setValue(QStringLiteral("s_user_sys_file_%1").arg(p + 1), m_user_sys_file[p]);
        ini.setValue(QStringLiteral("s_user_out_file_%1").arg(p + 1), m_user_out_file[p]);
    }
    ini.setValue(QStringLiteral("s_user_jeton_style"), m_user_jeton_style.join(QLatin1Char(',')));
    ini.setValue(QStringLiteral("s_zero_handling"), m_zero_handling);
    ini.setValue(QStringLiteral("s_auto_update_check"), m_auto_update_check);
    ini.setValue(QStringLiteral("s_classic_dolly"), m_classic_dolly);
    ini.setValue(QStringLiteral("s_activation_coldhot_display"), m_activation_coldhot_display);
    ini.setValue(QStringLiteral("s_no_throw_direction_change_on_handchange"),
                 m_no_throw_direction_change_on_handchange);
    ini.setValue(QStringLiteral("s_update_base_url"), m_update_base_url);
    ini.setValue(QStringLiteral("s_update_public_key"), m_update_public_key);
    ini.endGroup();
}
