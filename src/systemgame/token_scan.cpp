#include "systemgame/token_scan.h"

#include <algorithm>
#include <cstring>

namespace {

using term = token_scan::term;
using sequence = token_scan::sequence;

// Lines beyond this length go to the expression: the scan backtracks by
// recursion, a few calls a character.
constexpr int longest_plain = 1024;

// A search that takes more steps than this is left to the expression. The
// tables' entries take a few steps a character; the expression engine stops
// a search that backtracks much longer (and then finds nothing), so the
// scan must not go on where the engine might have stopped.
constexpr long step_budget = 100000;

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_ascii_letter_or_digit(char c)
{
    return is_ascii_letter(c) || (c >= '0' && c <= '9');
}

void add_other_case(std::bitset<128> &set)
{
    for (char c = 'a'; c <= 'z'; ++c) {
        const char upper = char(c - 'a' + 'A');
        if (set.test(std::size_t(c)) || set.test(std::size_t(upper))) {
            set.set(std::size_t(c));
            set.set(std::size_t(upper));
        }
    }
}

void add_digits(std::bitset<128> &set)
{
    for (char c = '0'; c <= '9'; ++c)
        set.set(std::size_t(c));
}

class parser
{
public:
    explicit parser(const QString &source)
        : m_source(source)
    {
    }

    // The whole source as one group; false for anything the scan does not know.
    bool parse(term &root)
    {
        root.kind = term::group;
        root.alternatives = alternatives();
        return m_ok && m_at == m_source.size();
    }

private:
    bool more() const { return m_at < m_source.size(); }
    // The next character as ASCII, 0 for any other (never a syntax character).
    char peek(int ahead = 0) const
    {
        const int at = m_at + ahead;
        if (at >= m_source.size() || m_source.at(at).unicode() >= 0x80)
            return 0;
        return char(m_source.at(at).unicode());
    }

    std::vector<sequence> alternatives()
    {
        std::vector<sequence> list(1);
        while (m_ok && more() && peek() != ')') {
            if (peek() == '|') {
                ++m_at;
                list.emplace_back();
                continue;
            }
            term t;
            m_ok = atom(t) && quantifier(t);
            list.back().push_back(std::move(t));
        }
        return list;
    }

    bool atom(term &t)
    {
        const char c = peek();
        if (c == 0)
            return false;
        ++m_at;
        switch (c) {
        case '(':
            if (peek() == '?') {
                if (peek(1) != ':')
                    return false;
                m_at += 2;
            }
            t.kind = term::group;
            t.alternatives = alternatives();
            if (!m_ok || peek() != ')')
                return false;
            ++m_at;
            return true;
        case '[':
            return character_class(t.set);
        case '.':
            t.set.set();   // a plain text holds no line end
            return true;
        case '\\':
            return escape(t);
        case '^':
        case '$':
        case '*':
        case '+':
        case '?':
        case '{':
        case '}':
        case ']':
            return false;
        default:
            t.set.set(std::size_t(c));
            add_other_case(t.set);
            return true;
        }
    }

    bool escape(term &t)
    {
        const char c = peek();
        if (c == 0)
            return false;
        ++m_at;
        if (c == 'b') {
            t.kind = term::boundary;
            return true;
        }
        if (c == 'd') {
            add_digits(t.set);
            return true;
        }
        if (is_ascii_letter_or_digit(c))
            return false;
        t.set.set(std::size_t(c));   // escaped punctuation stands for itself
        return true;
    }

    // After "[": single characters, ranges, \d and escaped punctuation.
    bool character_class(std::bitset<128> &set)
    {
        if (peek() == '^' || peek() == ']')
            return false;
        while (more() && peek() != ']') {
            char first = peek();
            if (first == 0 || (first == '[' && peek(1) == ':'))
                return false;
            ++m_at;
            if (first == '\\') {
                const char escaped = peek();
                if (escaped == 'd') {
                    ++m_at;
                    add_digits(set);
                    continue;
                }
                if (escaped == 0 || is_ascii_letter_or_digit(escaped))
                    return false;
                ++m_at;
                first = escaped;
                // A range from an escaped character is not needed.
                if (peek() == '-' && peek(1) != ']')
                    return false;
            } else if (peek() == '-' && peek(1) != ']') {
                const char last = peek(1);
                if (last == 0 || last == '\\' || last == '[' || last < first)
                    return false;
                m_at += 2;
                for (int c = first; c <= last; ++c)
                    set.set(std::size_t(c));
                continue;
            }
            set.set(std::size_t(first));
        }
        if (peek() != ']')
            return false;
        ++m_at;
        add_other_case(set);
        return true;
    }

    // Greedy quantifiers only; none on a boundary.
    bool quantifier(term &t)
    {
        const char c = peek();
        if (c == '*' || c == '+' || c == '?') {
            ++m_at;
            t.min = c == '+' ? 1 : 0;
            t.max = c == '?' ? 1 : -1;
        } else if (c == '{') {
            ++m_at;
            if (!number(t.min))
                return false;
            t.max = t.min;
            if (peek() == ',') {
                ++m_at;
                t.max = -1;
                if (peek() != '}' && (!number(t.max) || t.max < t.min))
                    return false;
            }
            if (peek() != '}')
                return false;
            ++m_at;
        } else {
            return true;
        }
        const char after = peek();
        return t.kind != term::boundary && after != '?' && after != '+';
    }

    bool number(int &value)
    {
        if (peek() < '0' || peek() > '9')
            return false;
        value = 0;
        while (peek() >= '0' && peek() <= '9' && value < 100000)
            value = value * 10 + (m_source.at(m_at++).unicode() - '0');
        return value < 100000;
    }

    const QString &m_source;
    int m_at = 0;
    bool m_ok = true;
};

// The fewest characters a match takes; -1 when a repeated group could take
// none (the expression engine stops such a loop by rules of its own).
int shortest(const term &t);

int shortest(const sequence &terms)
{
    int length = 0;
    for (const term &t : terms) {
        const int one = shortest(t);
        if (one < 0)
            return -1;
        length += one * t.min;
    }
    return length;
}

int shortest(const term &t)
{
    if (t.kind == term::boundary)
        return 0;
    if (t.kind == term::character_set)
        return 1;
    int length = -1;
    for (const sequence &alternative : t.alternatives) {
        const int one = shortest(alternative);
        if (one < 0)
            return -1;
        length = length < 0 ? one : std::min(length, one);
    }
    if (length == 0 && t.max != 1)
        return -1;
    return length;
}

// The characters a match may begin with: every match takes at least one
// character (shortest() > 0), and the first it takes is in this set.
// Returns whether the terms may take no character at all.
bool first_characters(const sequence &terms, std::bitset<128> &first);

bool first_characters(const term &t, std::bitset<128> &first)
{
    switch (t.kind) {
    case term::boundary:
        return true;
    case term::character_set:
        first |= t.set;
        return t.min == 0;
    case term::group:
        break;
    }
    bool may_be_empty = t.min == 0;
    for (const sequence &alternative : t.alternatives)
        may_be_empty = first_characters(alternative, first) || may_be_empty;
    return may_be_empty;
}

bool first_characters(const sequence &terms, std::bitset<128> &first)
{
    for (const term &t : terms) {
        if (!first_characters(t, first))
            return false;
    }
    return true;
}

// A backtracking match in the expression engine's order: alternatives left
// to right, each quantifier as many times as it can first.
class matcher
{
public:
    matcher(const QChar *text, int size)
        : m_text(text)
        , m_size(size)
    {
    }

    // The end of the match beginning at `at`, or -1.
    int match_at(const term &root, int at)
    {
        m_end = -1;
        return repeat(root, 0, at, nullptr) ? m_end : -1;
    }

    bool exhausted() const { return m_steps > step_budget; }

private:
    // What is left to match: the rest of a sequence, or the end of one more
    // pass through a repeated group; then `next`.
    struct frame
    {
        const sequence *terms;
        std::size_t index;
        const term *repeated;
        int count;
        const frame *next;
    };

    bool word_at(int at) const
    {
        if (at < 0 || at >= m_size)
            return false;
        const char c = char(m_text[at].unicode());
        return is_ascii_letter_or_digit(c) || c == '_';
    }

    bool run(const frame *f, int at)
    {
        if (++m_steps > step_budget)
            return false;
        if (f == nullptr) {
            m_end = at;
            return true;
        }
        if (f->repeated != nullptr)
            return repeat(*f->repeated, f->count, at, f->next);
        if (f->index == f->terms->size())
            return run(f->next, at);
        const term &t = (*f->terms)[f->index];
        const frame after{f->terms, f->index + 1, nullptr, 0, f->next};
        switch (t.kind) {
        case term::boundary:
            return word_at(at - 1) != word_at(at) && run(&after, at);
        case term::group:
            return repeat(t, 0, at, &after);
        case term::character_set:
            break;
        }
        const int most = t.max < 0 ? m_size - at : std::min(t.max, m_size - at);
        int taken = 0;
        while (taken < most && t.set.test(m_text[at + taken].unicode()))
            ++taken;
        for (int n = taken; n >= t.min; --n) {
            if (run(&after, at + n))
                return true;
            if (exhausted())
                return false;
        }
        return false;
    }

    bool repeat(const term &t, int count, int at, const frame *next)
    {
        if (t.max < 0 || count < t.max) {
            const frame again{nullptr, 0, &t, count + 1, next};
            for (const sequence &alternative : t.alternatives) {
                const frame body{&alternative, 0, nullptr, 0, &again};
                if (run(&body, at))
                    return true;
                if (exhausted())
                    return false;
            }
        }
        return count >= t.min && run(next, at);
    }

    const QChar *m_text;
    int m_size;
    long m_steps = 0;
    int m_end = -1;
};

} // namespace

token_scan::token_scan(const QString &source)
{
    parser reader(source);
    m_valid = reader.parse(m_root) && shortest(m_root) > 0;
    if (m_valid)
        first_characters(m_root, m_first);
    else
        m_root = term();
}

bool token_scan::plain(const QString &text)
{
    if (text.size() > longest_plain)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\t') || u > 0x7e)
            return false;
    }
    return true;
}

bool token_scan::erase_plain(QString &text) const
{
    if (!m_valid)
        return false;
    // The matches are searched in the text as it was: a boundary looks at the
    // character before a match, which an earlier match may have taken.
    const QString original = text;
    const QChar *in = original.constData();
    const int size = original.size();
    matcher scan(in, size);
    QChar *out = nullptr;
    int written = 0;
    int kept_from = 0;
    for (int from = 0; from < size;) {
        int begin = from;
        int end = -1;
        for (; begin < size && end < 0; ++begin) {
            if (!m_first.test(in[begin].unicode()))
                continue;
            end = scan.match_at(m_root, begin);
            if (scan.exhausted()) {
                text = original;
                return false;
            }
        }
        if (end < 0)
            break;
        --begin;
        if (out == nullptr)
            out = text.data();   // a copy of its own: `original` keeps the old one
        std::memcpy(static_cast<void *>(out + written), in + kept_from, sizeof(QChar) * std::size_t(begin - kept_from));
        written += begin - kept_from;
        kept_from = end;
        from = end;
    }
    if (out == nullptr)
        return true;
    std::memcpy(static_cast<void *>(out + written), in + kept_from, sizeof(QChar) * std::size_t(size - kept_from));
    written += size - kept_from;
    text.truncate(written);
    return true;
}
