/*
 * Holds the patterns of the system-game language as source lists and as compiled forms, and offers
 * a cheap pre-test that can rule out a text before any expression runs. The constructor turns each
 * static table into a QStringList and each list into compiled_forms: the plain expressions, one
 * start-anchored expression per source, one anchored alternation of all sources, and the start
 * words of each source. Bet codes depend on the table form in the settings; set_table_patterns
 * rebuilds them and keeps one compiled set per form.
 */
#include "systemgame/system_pattern.h"

#include "app/setting.h"
#include "app/singleton.h"

namespace {

// Bet codes: the French entries; the American list replaces entries 1, 3, 5
// and 11 with forms that also admit PL37 (00), TP15/TP16, CH61 to CH63 and
// the neighbour bets of 00.
const char *const french_jeton_sources[] = {
    R"re(\b(PL[0-3][0-6]|PL[0-2][0-9])\b)re",
    R"re(\b(CA[0-2][1-3]|CA[0-1][1-9]|CA[1-2][0])\b)re",
    R"re(\b(TP[0][1-9]|TP[1][0-4])\b)re",
    R"re(\b(TS[0][1-9]|TS[1][0-1])\b)re",
    R"re(\b(CH[0-5][1-9]|CH[1-6][0])\b)re",
    R"re(\bKL[0][1-3]\b)re",
    R"re(\bDZ[0][1-3]\b)re",
    R"re(\bEC[0][1-6]\b)re",
    R"re(\b(GS|KS|OR|ZS)\b)re",
    R"re(\bFI[0][0-9]\b)re",
    R"re(\b(EN|ZN|DN)([0-3][0-6]|[0-2][0-9])\b)re",
    R"re(\b(PL|CA|TP|TS|CH|KL|DZ|EC|EN|ZN|DN|FI)\b)re",
};

const char *const american_jeton_sources[] = {
    R"re(\b(PL[0-3][0-7]|PL[0-2][0-9])\b)re",
    R"re(\b(CA[0-2][1-3]|CA[0-1][1-9]|CA[1-2][0])\b)re",
    R"re(\b(TP[0][1-9]|TP[1][0-6])\b)re",
    R"re(\b(TS[0][1-9]|TS[1][0-1])\b)re",
    R"re(\b(CH[0-5][1-9]|CH[1-6][0]|CH[6][1-3])\b)re",
    R"re(\bKL[0][1-3]\b)re",
    R"re(\bDZ[0][1-3]\b)re",
    R"re(\bEC[0][1-6]\b)re",
    R"re(\b(GS|KS|OR|ZS)\b)re",
    R"re(\bFI[0][0-9]\b)re",
    R"re(\b(EN|ZN|DN)([0-3][0-7]|[0-2][0-9])\b)re",
    R"re(\b(PL|CA|TP|TS|CH|KL|DZ|EC|EN|ZN|DN|FI)\b)re",
};

// The labels end in a colon, so they need no closing \b.
const char *const section_sources[] = {
    R"re(\bST:)re",
    R"re(\bGW:)re",
    R"re(\bVE:)re",
    R"re(\bAL:)re",
};

// In the anchored alternation built by compile_forms, the first listed source that matches at the
// start wins, so full forms come before their prefixes. For example, "CO01(>5)" is taken by a
// "CO..(...)" entry before the bare CO entry could match only "CO01"; PT and STMAX also list their
// argument forms first.
const char *const condition_sources[] = {
    R"re(\bEI[0-9][ ]*[(][ ]*\d{1,6}[ ]*[)])re",
    // The operator class admits the minus too: EIk-n lowers a stake unit
    // (down to its floor of 1), and only a falling step can reach a MIN bound.
    R"re(\bEI[0-9][ ]*[-+*/]{1,1}[ ]*\d{1,6})re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<>+-]{0,1}[=]?[ ]*\d{1,6}[ ]*[)])re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<>+-]{0,1}[=]?[ ]*CO[0-9]{2}[ ]*[)])re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<][>][ ]*\d{1,6}[ ]*[)])re",
    R"re(\b(CO[0-9]{2}|LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[(][ ]*[<][>][ ]*CO[0-9]{2}[ ]*[)])re",
    R"re(\bCO[0-9]{2}[ ]*[(][ ]*[<>+-]{0,1}[=]?[ ]*(LR\_PureBal|LR\_NettoBal|LR\_Seeded)[ ]*[)])re",
    R"re(\bEI[0-9][ ]*[(][ ]*ST[1-9][ ]*[(][ ]*[+-]{0,1}[ ]*\d{1,2}[ ]*[)][)])re",
    R"re(\bEI[0-9][ ]*[(][ ]*ST[1-9][ ]*[(][ ]*CO[0-9]{2}[ ]*[)][)])re",
    R"re(\bCO[0-9]{2})re",
    R"re(\bST[1-9][ ]*[(]\d{1,6}([ ]*,[ ]*\d{1,6})*[ ]*[)])re",
    R"re(\bPT[1-9][ ]*[(][ ]*([CAD]|\d{1,6}|[A-Z][A-Z]\d{2}|[A-Z][A-Z])[ ]*[)])re",
    R"re(\bPT[1-9])re",
    R"re(\bSTMAX[ ]*[(][ ]*([ASHELPRN]|[VGCI][ ]*[(][ ]*\d{1,6}[ ]*[)])([ ]*,[ ]*([ASHELPRN]|[VGCI][ ]*[(][ ]*\d{1,6}[ ]*[)][ ]*))*[ ]*[)])re",
    R"re(\bSTMAX[ ]*[(][A-Za-z0-9(), ]*[)])re",
    R"re(\b(GZ|VZ|LR\_PureBal|LR\_NettoBal|LR\_Seeded))re",
    R"re(\bVZ)re",
    R"re(\bV[ ]*[0-9])re",
    R"re(\bRZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[<>]{0,1}[=]?[ ]*\d{1,2}[ ]*[)])re",
    R"re(\bUZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[<>]{0,1}[=]?[ ]*\d{1,2}[ ]*[/][FA][)])re",
    R"re(\bUZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[<>]{0,1}[=]?[ ]*\d{1,2}[ ]*[)])re",
    R"re(\bUZ[ ]*[(][ ]*\d{1,2}[ ]*[/][ ]*[HN]{0,1}[ ]*[)])re",
    R"re(\bAG[ ]*[(][ ]*\d{1,3}[ ]*[)])re",
    R"re(\bS\-(PL|CA|TP|TS|CH|KL|DZ|EC|EN|ZN|DN|FI)[ ]*[(][ ]*[HL][/][ ]*\d{1,2}[ ]*[)])re",
};

const char *const keyword_sources[] = {
    R"re(\bSZ\b)re",
    R"re(\bIF\b)re",
    R"re(\bTHEN\b)re",
    R"re(\bRESULT\b)re",
    R"re(\bAND\b)re",
    R"re(\bMAX\b)re",
    R"re(\bMIN\b)re",
    R"re(\bNOT[ ]*IN\b)re",
    R"re(\bIN\b)re",
    R"re(\bSTOP\b)re",
    R"re(\bRESTART[ ]*([(][ ]*[N,F][ ]*[)])?)re",
    R"re(\bMESSAGE[ ]*ON\b)re",
    R"re(\bMESSAGE[ ]*OFF\b)re",
    R"re(\bMESSAGE[ ]*[(][ ]*.*[)])re",
};

const char *const argument_sources[] = {
    R"re(\bAG[ ]*[(][ ]*\d{1,3}[ ]*[)])re",
};

const char *const playtable_sources[] = {
    R"re(\bPT[1-9])re",
};

const char *const american_only_sources[] = {
    R"re(\bPL37\b)re",
    R"re(\bCH61\b)re",
    R"re(\bCH62\b)re",
    R"re(\bCH63\b)re",
    R"re(\bTP15\b)re",
    R"re(\bTP16\b)re",
    R"re(\b(EN37|ZN37|DN37)\b)re",
};

const char *const french_only_sources[] = {
    R"re(\bCH03\b)re",
    R"re(\bTP02\b)re",
    R"re(\b(GS|KS|OR|ZS)\b)re",
};

// In the anchored alternation, "AG(5)" is taken by the single form, while "AG(1..3)" fails that
// form at the dots and falls through to the range form.
const char *const value_sources[] = {
    R"re(\bGZ)re",
    R"re(\bVZ)re",
    R"re(\bV[ ]*[0-9])re",
    R"re(\bCO[0-9]{2})re",
    R"re(\bST[1-9])re",
    R"re(\bAG[ ]*[(][ ]*\d{1,3}[ ]*[)])re",
    R"re(\bAG[ ]*[(][ ]*\d{1,3}[.]{2}\d{1,3}[ ]*[)])re",
};

template <size_t N>
QStringList sources(const char *const (&entries)[N])
{
    QStringList list;
    list.reserve(int(N));
    for (const char *entry : entries)
        list << QString::fromLatin1(entry);
    return list;
}

// Every expression uses Unicode properties, so \b and \d follow Unicode rules; prefix and suffix
// wrap each source unchanged.
system_pattern::compiled_list compile_list(const QStringList &sources, const QString &prefix, const QString &suffix,
                                           Qt::CaseSensitivity cs)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (cs == Qt::CaseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    system_pattern::compiled_list list;
    list.reserve(sources.size());
    // Each expression compiles (with its machine code) on its first match,
    // once for all its copies: compiling the whole language here held back
    // the main window's first picture by some 15 ms.
    for (const QString &source : sources)
        list << QRegularExpression(prefix + source + suffix, options);
    return list;
}

} // namespace

system_pattern::system_pattern(QObject *parent)
    : QObject(parent)
    , m_setting(Singleton<setting>::instance())
{
    set_table_patterns();

    section_patterns = sources(section_sources);
    condition_patterns = sources(condition_sources);
    argument_patterns = sources(argument_sources);
    playtable_patterns = sources(playtable_sources);
    keyword_patterns = sources(keyword_sources);
    american_patterns = sources(american_only_sources);
    french_patterns = sources(french_only_sources);
    value_patterns = sources(value_sources);

    m_section = compile_forms(section_patterns);
    // This is the only list compiled case-sensitively here; labels in other letter cases still
    // match the anchored forms in m_section.
    m_section_exact = compile(section_patterns, Qt::CaseSensitive);
    m_condition = compile_forms(condition_patterns);
    m_argument = compile_forms(argument_patterns);
    m_playtable = compile_forms(playtable_patterns);
    m_keyword = compile_forms(keyword_patterns);
    m_american = compile_forms(american_patterns);
    m_french = compile_forms(french_patterns);
    m_value = compile_forms(value_patterns);
}

void system_pattern::set_table_patterns()
{
    jeton_patterns.clear();
    m_table_form = m_setting->get_table_form();
    jeton_patterns = jeton_sources(m_table_form);
    // Slot 0 caches the forms for table form 0 and slot 1 those for any other form, which matches
    // the choice made in jeton_sources. An empty search list marks a slot that has not been
    // compiled yet. Because kept is a reference, the compiled forms stay in the slot, so each
    // table form is compiled at most once however often it is switched.
    compiled_forms &kept = m_jeton_by_form[m_table_form == 0 ? 0 : 1];
    if (kept.search.isEmpty())
        kept = compile_forms(jeton_patterns);
    m_jeton = kept;
}

QStringList system_pattern::jeton_sources(int table_form)
{
    return table_form == 0 ? sources(french_jeton_sources) : sources(american_jeton_sources);
}

system_pattern::compiled_list system_pattern::compile(const QStringList &sources, Qt::CaseSensitivity cs)
{
    return compile_list(sources, QString(), QString(), cs);
}

// This anchors at the start only: "\A(?:" + source + ")" matches a prefix of the text and leaves
// the rest unmatched.
system_pattern::compiled_list system_pattern::compile_anchored(const QStringList &sources)
{
    return compile_list(sources, QStringLiteral("\\A(?:"), QStringLiteral(")"), Qt::CaseInsensitive);
}

system_pattern::compiled_forms system_pattern::compile_forms(const QStringList &sources)
{
    // Each source is grouped before joining, so a "|" inside it stays within its own alternative:
    // sources A and B|C give "\A(?:(?:A)|(?:B|C))".
    QStringList alternatives;
    for (const QString &source : sources)
        alternatives << QStringLiteral("(?:") + source + QLatin1Char(')');
    const compiled_list first = compile_anchored(QStringList(alternatives.join(QLatin1Char('|'))));
    word_list words;
    words.reserve(sources.size());
    for (const QString &source : sources)
        words << start_words(source);
    // There is one word list per source, empty where no start word could be found; value(0) takes
    // the single alternation expression.
    return {compile(sources), compile_anchored(sources), first.value(0), words};
}

namespace {

bool is_quantifier(QChar c)
{
    return c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('{');
}

// The literal text at `at` up to the first character that is not one (a
// class, a group, an alternative, an escape of a letter): a literal that a
// quantifier follows is not part of it.
QString literal_at(const QString &source, int at)
{
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    QString literal;
    while (at < source.size()) {
        QChar c = source.at(at);
        int next = at + 1;
        // An escaped letter or digit such as \b or \d is an assertion or a class and ends the
        // literal, and so does a trailing backslash. Any other escaped character stands for
        // itself, so "LR\_PureBal" yields "LR_PureBal".
        if (c == QLatin1Char('\\')) {
            if (next >= source.size() || source.at(next).isLetterOrNumber())
                break;
            c = source.at(next++);
        } else if (special.contains(c)) {
            break;
        }
        // A character followed by ?, *, + or { may be absent or repeated, so it is not part of the
        // literal: "AB?" gives "A".
        if (next < source.size() && is_quantifier(source.at(next)))
            break;
        literal += c;
        at = next;
    }
    return literal;
}

} // namespace

QStringList system_pattern::start_words(const QString &source)
{
    // Only a source that begins with \b and has something after it is analysed; an empty result
    // means the source cannot be pre-tested.
    if (!source.startsWith(QLatin1String("\\b")) || source.size() < 3)
        return {};
    // An alternative at the top level would begin anywhere.
    QList<int> bars;   // of the leading group
    int depth = 0;
    int group_end = -1;
    bool in_class = false;
    for (int i = 2; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (in_class) {
            in_class = c != QLatin1Char(']');
        } else if (c == QLatin1Char('[')) {
            in_class = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0 && group_end < 0 && source.at(2) == QLatin1Char('('))
                group_end = i;
        } else if (c == QLatin1Char('|')) {
            if (depth == 0)
                return {};
            if (depth == 1 && group_end < 0 && source.at(2) == QLatin1Char('('))
                bars << i;
        }
    }
    // Without a leading group, the literal after \b is the only word: "\bEI[0-9]..." gives "EI"
    // and "\bS\-(PL|..." gives "S-".
    if (source.at(2) != QLatin1Char('(')) {
        const QString word = literal_at(source, 2);
        return word.isEmpty() ? QStringList() : QStringList(word);
    }
    // A leading group: it must be there once, and be no group of options.
    if (group_end < 0 || (group_end + 1 < source.size() && is_quantifier(source.at(group_end + 1)))
        || source.at(3) == QLatin1Char('?'))
        return {};
    // Every alternative of the leading group must start with a literal, or no words are given at
    // all. For example, "\b(GS|KS|OR|ZS)\b" gives GS, KS, OR and ZS, and
    // "\b(CO[0-9]{2}|LR\_PureBal|...)" gives CO and the three LR_ words.
    QStringList words;
    int begin = 3;
    // Appending the closing bracket of the group lets the loop end the last alternative the same
    // way each bar ends the one before it.
    bars << group_end;
    for (const int bar : qAsConst(bars)) {
        // The literal of an alternative ends with it.
        const QString word = literal_at(source.left(bar), begin);
        if (word.isEmpty())
            return {};
        words << word;
        begin = bar + 1;
    }
    return words;
}

// Returns false only for ASCII text that contains none of the words, ignoring case; true means the
// expressions must still run. Non-ASCII text and sources without start words are never ruled out.
// Example: against CO and the three LR_ words, "IF GZ THEN" gives false and "co12" gives true.
bool system_pattern::may_match(const QString &text, bool ascii, const QStringList &words)
{
    if (!ascii || words.isEmpty())
        return true;
    for (const QString &word : words) {
        if (text.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
