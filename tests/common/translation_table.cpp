#include "common/translation_table.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Words that read the same in every language: the program's name, the
// titles of the hot and cold display and the short names of the simple
// chances that tables, charts and patterns show in one spelling.
const char *const names[] = {"Corvane", "HOT", "COLD", "EVEN", "ODD", "RED", "BLACK"};

const QRegularExpression &placeholder()
{
    static const QRegularExpression p(QStringLiteral("%[1-9]"));
    return p;
}

// A word that asks for a translation: three letters or more that are no
// bet code (PL17, EC01, ZN37) and no name.
const QRegularExpression &word()
{
    // Roman numerals (the third column, "K III") are numbers.
    static const QRegularExpression w(QStringLiteral("(?![IVX]+\\b)[^\\W\\d_]{3,}"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    return w;
}

} // namespace

translation_table::translation_table(language shown)
{
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/translations/trans_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    QSet<QString> texts;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            if (shown == german)
                texts.insert(source);
        } else if (xml.name() == QLatin1String("translation") && shown == english) {
            texts.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    QSet<QString> pieces;
    for (const QString &text : qAsConst(texts)) {
        if (text.trimmed().isEmpty())
            continue;
        m_texts << text;
        for (const QString &part : text.split(placeholder(), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                pieces.insert(part.trimmed());
        if (text.contains(placeholder())) {
            QString pattern = QRegularExpression::escape(text);
            pattern.replace(QRegularExpression(QStringLiteral("%[1-9]")), QStringLiteral(".*"));
            m_templates << QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"),
                                              QRegularExpression::DotMatchesEverythingOption);
        }
    }
    const auto longer = [](const QString &a, const QString &b) { return a.size() > b.size(); };
    std::sort(m_texts.begin(), m_texts.end(), longer);
    QStringList sorted = pieces.values();
    std::sort(sorted.begin(), sorted.end(), longer);
    for (const QString &part : qAsConst(sorted)) {
        // Bounded only where the piece itself begins or ends with a letter.
        const QString pattern = (part.front().isLetterOrNumber() ? QStringLiteral("(?<![\\w])") : QString())
                                + QRegularExpression::escape(part)
                                + (part.back().isLetterOrNumber() ? QStringLiteral("(?![\\w])") : QString());
        m_pieces.append({part, QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption)});
    }
}

bool translation_table::holds(const QString &text) const
{
    return foreign_words(text).isEmpty();
}

QString translation_table::foreign_words(const QString &text) const
{
    const QString whole = text.trimmed();
    if (!whole.contains(word()))
        return QString();
    for (const QRegularExpression &pattern : m_templates)
        if (pattern.match(whole).hasMatch())
            return QString();
    // What is left once every text of the language (the fixed pieces of one
    // with a %n) and every name is taken out, where it stands as whole words.
    QString rest = whole;
    for (const piece &known : m_pieces) {
        if (!rest.contains(known.text))
            continue;
        rest.replace(known.whole_words, QStringLiteral(" "));
        if (!rest.contains(word()))
            return QString();
    }
    for (const char *name : names)
        rest.replace(QLatin1String(name), QStringLiteral(" "));
    QStringList words;
    QRegularExpressionMatchIterator it = word().globalMatch(rest);
    while (it.hasNext())
        words << it.next().captured();
    return words.join(QLatin1Char(' '));
}
