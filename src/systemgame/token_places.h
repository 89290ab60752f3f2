#ifndef TOKEN_PLACES_H
#define TOKEN_PLACES_H

#include <QPair>
#include <QString>
#include <QVector>

// Where each token of a compiled statement stands in the statement as
// written. The compiled form drops blanks and writes keywords in capitals,
// and an error in play names a token of it (or a piece of one): the places
// lead from there back to the text the user wrote, which the error box and
// the editor mark.
class token_places
{
public:
    void clear() { m_bounds.clear(); }
    // The source text [begin, end) of the next token.
    void append(int begin, int end) { m_bounds << begin << end; }
    int size() const { return m_bounds.size() / 2; }
    int begin(int index) const { return m_bounds.at(2 * index); }
    int end(int index) const { return m_bounds.at(2 * index + 1); }

    // The place in `source` of `text`, as an error names it, when token
    // `index` was in hand: inside the nearest token at or before `index`
    // whose text holds `text` (compared without blanks and regardless of
    // case), else that whole token. An index past the last token means the
    // last (a target that play spread over several codes). {-1, -1} when
    // there are no places.
    QPair<int, int> locate(const QString &source, int index, const QString &text) const;

private:
    QVector<int> m_bounds;   // begin and end of each token in turn
};

#endif // TOKEN_PLACES_H
