#ifndef TRANSLATION_TABLE_H
#define TRANSLATION_TABLE_H

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

// The texts of one interface language as the program's translation file
// lists them: the German source texts or their English translations. A
// visible text belongs to the language when it is made of such texts (each
// with its %1 .. %9 filled in with anything) and of words that need no
// translation: numbers, bet codes and the program's name.
class translation_table
{
public:
    enum language { german, english };

    explicit translation_table(language shown);

    bool holds(const QString &text) const;
    // The part of `text` that is none of the language's texts, reduced to its
    // words: empty when the text belongs to the language.
    QString foreign_words(const QString &text) const;
    const QStringList &texts() const { return m_texts; }
    bool loaded() const { return !m_texts.isEmpty(); }

private:
    struct piece
    {
        QString text;
        QRegularExpression whole_words;   // the piece where it does not cut a word
    };

    QStringList m_texts;                      // longest first
    QVector<piece> m_pieces;                  // their fixed pieces, longest first
    QVector<QRegularExpression> m_templates;  // texts with a %n, as patterns
};

#endif // TRANSLATION_TABLE_H
