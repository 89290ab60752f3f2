#ifndef TOKEN_SCAN_H
#define TOKEN_SCAN_H

#include <QString>

#include <bitset>
#include <vector>

// One entry of the token tables as a scan of its own, for the checker's
// erasure: on a plain text (see plain()) it removes exactly what
// QString::remove() removes with the entry compiled case-insensitively with
// Unicode properties (system_pattern::compile), without the expression
// engine, whose match data, match context and result the toolkit sets aside
// for every search (a sixth of a system game's check and start).
//
// It knows the part of the expression syntax the tables are written in:
// literals, escaped punctuation, \b, \d, ".", classes with ranges, groups
// with alternatives ("(...)" and "(?:...)"), and the greedy quantifiers
// "*", "+", "?" and "{n}", "{n,}", "{n,m}". A source with anything else, or
// one that may match the empty text, gives no scan (valid() false); a text
// that is not plain and a search that backtracks unusually long are not
// scanned either: the caller then uses the expression, which stays the
// definition.
//
// On a plain text the expression's Unicode rules come down to ASCII ones:
// the letters of a word are ASCII letters, digits and "_", \d is 0-9, case
// is folded between A-Z and a-z only, and "." takes every character.
class token_scan
{
public:
    token_scan() = default;
    explicit token_scan(const QString &source);

    bool valid() const { return m_valid; }

    // Printable ASCII and tabs only, and not longer than a scan takes on.
    static bool plain(const QString &text);

    // Removes every match from `text`, searching on after each match as
    // the expression does. False when the scan cannot tell (no scan, a text
    // that is not plain, a search that would backtrack too long): `text` is
    // then as it was.
    bool erase(QString &text) const { return plain(text) && erase_plain(text); }
    // The same for a text known to be plain (erasing keeps it so): the
    // checker tells once a line instead of once an entry.
    bool erase_plain(QString &text) const;

    struct term;
    using sequence = std::vector<term>;
    struct term
    {
        enum kind_t { character_set, boundary, group } kind = character_set;
        std::bitset<128> set;               // character_set: the characters taken
        std::vector<sequence> alternatives; // group
        int min = 1;
        int max = 1;   // -1: no bound
    };

private:
    term m_root;   // the whole source, as a group taken once
    std::bitset<128> m_first;   // what a match may begin with
    bool m_valid = false;
};

#endif // TOKEN_SCAN_H
