// The system-file reader and checker on an arbitrary *.syf file, on one of
// the table forms, followed by the section check of a game start. Besides
// crashes, hangs and leaks it holds the code lines and the comment error to
// system_file_model, and checks what the sections must keep whatever the
// input.
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

#include "app/setting.h"
#include "app/singleton.h"
#include "fuzz_support.h"
#include "platform/user_dialogs.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_file.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_sektor_check.h"
#include "system_file_model.h"
#include "text_model.h"

namespace {

// Counts the boxes instead of showing them.
class counting_dialogs : public user_dialogs
{
public:
    QMessageBox::StandardButton message(const message_request &) override
    {
        ++boxes;
        return QMessageBox::Ok;
    }
    QString open_file_name(const file_request &) override { return QString(); }
    QStringList open_file_names(const file_request &) override { return QStringList(); }
    QString save_file_name(const file_request &) override { return QString(); }
    QString existing_directory(const file_request &) override { return QString(); }

    int boxes = 0;
};

using fuzz_support::describe;

QString describe(const QList<code_line> &lines)
{
    QStringList out;
    for (const code_line &line : lines)
        out << QString::number(line.line_no) + QLatin1Char('|') + line.text;
    return out.join(QLatin1Char('\n'));
}

bool same(const QList<code_line> &a, const QList<code_line> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).line_no != b.at(i).line_no || a.at(i).text != b.at(i).text)
            return false;
    }
    return true;
}

// The reader's code lines are exactly the model's.
void check_code_lines(const QList<code_line> &lines, const system_file_model::result &expected)
{
    QList<system_file_model::code_line> read;
    for (const code_line &line : lines)
        read.append(system_file_model::code_line{line.line_no, line.text});
    FUZZ_CHECK(read == expected.lines, system_file_model::describe(read) + QStringLiteral("\n--- expected:\n")
                                           + system_file_model::describe(expected.lines));
}

void check_sections(const system_file &file)
{
    const QList<code_line> &lines = file.code_lines();
    const int first = lines.isEmpty() ? 0 : lines.first().line_no;
    for (const QList<code_line> *section : {&file.general_list(), &file.start_list(), &file.win_list(),
                                            &file.loss_list()}) {
        int previous = 0;
        for (const code_line &statement : *section) {
            const QString what = QString::number(statement.line_no) + QLatin1Char('|') + statement.text;
            FUZZ_CHECK(!statement.text.contains(QLatin1Char(':')), what);
            // A statement ends with its one ";": none is made up, and no
            // text after it is left unread.
            FUZZ_CHECK(statement.text.endsWith(QLatin1Char(';')) && statement.text.count(QLatin1Char(';')) == 1, what);
            FUZZ_CHECK(statement.text == statement.text.trimmed(), what);
            FUZZ_CHECK(statement.line_no >= first && statement.line_no >= previous, what);
            FUZZ_CHECK(std::any_of(lines.begin(), lines.end(),
                                   [&statement](const code_line &l) { return l.line_no == statement.line_no; }),
                       what);
            previous = statement.line_no;
        }
    }
}

// The lines whose skipped entries were checked, by a hash of the table form
// and the text: a mutation changes a line or two of an input, and the lines
// it keeps need no second check. Set aside once (libFuzzer runs an input
// that keeps more memory than it frees a second time, for a leak) and
// emptied when half full.
class checked_lines
{
public:
    // True the first time a line is asked for.
    bool first_time(int table_form, const QString &text)
    {
        std::uint64_t h = 14695981039346656037ull ^ std::uint64_t(table_form + 1);
        for (const QChar c : text)
            h = (h ^ c.unicode()) * 1099511628211ull;
        h ^= h >> 31;
        h *= 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
        if (h == 0)
            h = 1;   // 0 marks a free slot
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = h & mask;
        for (; m_slots[i] != 0; i = (i + 1) & mask) {
            if (m_slots[i] == h)
                return false;
        }
        if (++m_used > m_slots.size() / 2) {
            std::fill(m_slots.begin(), m_slots.end(), 0);
            m_used = 1;
            i = h & mask;
        }
        m_slots[i] = h;
        return true;
    }

private:
    std::vector<std::uint64_t> m_slots = std::vector<std::uint64_t>(std::size_t(1) << 20);
    std::size_t m_used = 0;
};

// The checker skips an entry on an ASCII line that holds none of its words
// (system_pattern::may_match): erasing with every entry, as the checker
// would without the words, must find nothing to remove there. Each line
// once (checked_lines): the search with every entry costs more than the
// rest of an input.
void check_skipped_entries(const QList<code_line> &lines, int table_form)
{
    static checked_lines checked;
    const system_pattern *patterns = Singleton<system_pattern>::instance();
    const std::array<std::pair<const system_pattern::compiled_list *, const system_pattern::word_list *>, 6> lists{{
        {&patterns->compiled_american_patterns(), &patterns->american_words()},
        {&patterns->compiled_french_patterns(), &patterns->french_words()},
        {&patterns->compiled_section_patterns(), &patterns->section_words()},
        {&patterns->compiled_keyword_patterns(), &patterns->keyword_words()},
        {&patterns->compiled_condition_patterns(), &patterns->condition_words()},
        {&patterns->compiled_jeton_patterns(), &patterns->jeton_words()},
    }};
    for (const code_line &line : lines) {
        if (!checked.first_time(table_form, line.text))
            continue;
        QString text = line.text;
        text.remove(QLatin1Char(';'));
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        const QString searched = system_sektoren::without_quoted_text(text);
        for (int l = 0; l < 2; ++l) {
            for (int i = 0; i < lists[l].first->size(); ++i) {
                if (!system_pattern::may_match(searched, ascii, lists[l].second->at(i)))
                    FUZZ_CHECK(!lists[l].first->at(i).match(searched).hasMatch(),
                               lists[l].first->at(i).pattern() + QStringLiteral(" on ") + searched);
            }
        }
        for (int l = 2; l < int(lists.size()) && !text.isEmpty(); ++l) {
            for (int i = 0; i < lists[l].first->size() && !text.isEmpty(); ++i) {
                const QRegularExpression &entry = lists[l].first->at(i);
                if (system_pattern::may_match(text, ascii, lists[l].second->at(i))) {
                    text.remove(entry);
                } else if (entry.match(text).hasMatch()) {
                    // One search tells there is nothing to remove; erased
                    // only when there is a match.
                    QString erased = text;
                    erased.remove(entry);
                    FUZZ_CHECK(erased == text, entry.pattern() + QStringLiteral(" on ") + text);
                }
                text = text.trimmed();
            }
        }
    }
}

// The two errors of a statement without its ";": they name the statement so
// far, whose first part stands on the error's line.
bool is_unended_statement(const sys_result_info &r)
{
    return r.status == 4
           && (r.message == QLatin1String("Anweisung ohne Strichpunkt am Dateiende gefunden!")
               || r.message == QLatin1String("Sektionskopf vor dem Strichpunkt der Anweisung gefunden!"));
}

bool is_comment_error(const sys_result_info &r)
{
    return r.status == 4 && r.token == QLatin1String("/*")
           && r.message == QLatin1String("Kommentar Ende Zeichen wurde nicht gefunden!");
}

void check_error(const sys_result_info &r, const system_file &file, int physical_lines)
{
    FUZZ_CHECK(r.status == 4 && !r.message.isEmpty(), describe(r));
    FUZZ_CHECK(r.kind == 1 || r.kind == 2, describe(r));
    FUZZ_CHECK(r.line >= 0 && r.line <= physical_lines, describe(r));
    if (r.line == 0) {
        FUZZ_CHECK(file.code_lines().isEmpty(), describe(r));
        return;
    }
    // What is marked stands in the line where the error says.
    if (r.kind == 2 && r.column >= 0)
        FUZZ_CHECK(r.line_text.mid(r.column, r.token.size()) == r.token && !r.token.isEmpty(), describe(r));
    if (is_comment_error(r))
        return;   // held to the model
    const QList<code_line> &lines = file.code_lines();
    if (is_unended_statement(r)) {
        FUZZ_CHECK(r.kind == 2 && r.column == 0 && r.token == r.line_text && !r.line_text.contains(QLatin1Char(';')),
                   describe(r));
        const QString first_word = r.line_text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        FUZZ_CHECK(!first_word.isEmpty() && std::any_of(lines.begin(), lines.end(), [&](const code_line &l) {
                       return l.line_no == r.line && l.text.contains(first_word);
                   }),
                   describe(r));
        return;
    }
    // Every other error names a code line and its text.
    FUZZ_CHECK(std::any_of(lines.begin(), lines.end(),
                           [&r](const code_line &l) { return l.text == r.line_text; }),
               describe(r));
}

void check_start(system_file &file, int coups)
{
    counting_dialogs dialogs;
    user_dialogs::install(&dialogs);
    statistic_data statistics;
    if (coups > 0)
        statistics.addtoStat(Singleton<number_collection>::instance()->get_hit_property(5), false);
    system_sektor_check checker(&statistics);
    QList<QList<code_line>> sections{file.start_list(), file.general_list(), file.win_list(), file.loss_list()};
    sys_result_info result;
    for (int i = 0; i < sections.size() && result.status == 2; ++i)
        result = checker.check_section(&sections[i], i > 0, true);
    user_dialogs::install(nullptr);
    FUZZ_CHECK(dialogs.boxes <= (coups > 0 ? 1 : 0), QString::number(dialogs.boxes));
    FUZZ_CHECK(result.status == 2 || result.status == 4, describe(result));
    if (result.status == 4) {
        FUZZ_CHECK(result.kind == 1, describe(result));
        FUZZ_CHECK(system_sektoren::without_quoted_text(result.line_text).contains(QLatin1String("STMAX"),
                                                                                   Qt::CaseInsensitive),
                   describe(result));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    const fuzz_support::kept_folder folder(QStringLiteral("system_file"));
    fuzz_support::write_file(QStringLiteral("spiel.syf"), input);
    const QStringList physical = text_model::lines(input);
    const system_file_model::result expected = system_file_model::read(physical);

    const std::uint32_t h = fuzz_support::mix(input);
    const int player = int(h % 4);
    setting *settings = Singleton<setting>::instance();
    settings->set_user_sys_file(QStringLiteral("spiel.syf"), player);
    // One of the table forms, as the input picks.
    const int table_form = int(h >> 3 & 1);
    if (settings->get_table_form() != table_form) {
        settings->set_table_form(table_form);
        Singleton<system_pattern>::instance()->set_table_patterns();
    }

    system_file file;
    const sys_result_info result = file.read_file(player);
    check_code_lines(file.code_lines(), expected);
    check_skipped_entries(file.code_lines(), table_form);
    // A comment left open is the error, at the line where it began.
    FUZZ_CHECK(is_comment_error(result) == expected.comment_error, describe(result));
    if (expected.comment_error)
        FUZZ_CHECK(result.line == expected.error_line && result.line_text == expected.error_text && result.kind == 2,
                   describe(result) + QStringLiteral("\nexpected line %1 '%2'").arg(expected.error_line).arg(expected.error_text));
    if (result.status == 2) {
        check_sections(file);
        check_start(file, int(h >> 2 & 1));
    } else {
        check_error(result, file, physical.size());
    }

    // A second read by the same object gives the same.
    const QList<code_line> lines = file.code_lines();
    const QList<QList<code_line>> sections{file.general_list(), file.start_list(), file.win_list(),
                                           file.loss_list()};
    const sys_result_info again = file.read_file(player);
    FUZZ_CHECK(again == result, describe(again) + QStringLiteral("\n") + describe(result));
    FUZZ_CHECK(same(file.code_lines(), lines), describe(file.code_lines()));
    const QList<QList<code_line>> sections_again{file.general_list(), file.start_list(), file.win_list(),
                                                 file.loss_list()};
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(same(sections.at(i), sections_again.at(i)), describe(sections_again.at(i)));
    settings->set_user_sys_file(QString(), player);
    // Reading and checking write nothing: the next input finds its folder as this one did.
    FUZZ_CHECK(folder.holds_only("spiel.syf"), fuzz_support::folder_names(false).join(QLatin1Char(' ')));
    return 0;
}
