#ifndef KEPT_MARGINS_TEXT_ENGINE_H
#define KEPT_MARGINS_TEXT_ENGINE_H

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <qwt_text_engine.h>

// Plain text as the toolkit's own engine lays it out and draws it, but the
// effective ascent of a font, which that engine looks up by the font's key
// (a string built anew at every measure), is kept by the font itself.
// Charts measure their tick labels on every replot: the key was most of it.
// The size of a text (and its height for a width) is kept too, for the
// font it was measured in: the charts' labels are the same few numbers, and
// a new scale draw or layout measures each anew.
class kept_margins_text_engine : public QwtPlainTextEngine
{
public:
    void textMargins(const QFont &font, const QString &text, double &left, double &right, double &top,
                     double &bottom) const override;
    QSizeF textSize(const QFont &font, int flags, const QString &text) const override;
    double heightForWidth(const QFont &font, int flags, const QString &text, double width) const override;

    int kept_fonts() const { return m_ascents.size(); }
    int kept_sizes() const { return m_size_count; }

private:
    struct kept_ascent
    {
        QFont font;
        double effective;
    };
    mutable QVector<kept_ascent> m_ascents;

    // A size is kept with the font it was measured in, and found again for
    // that font only (a copy of it, not just one alike: fonts compare equal
    // at any resolution, their sizes do not).
    struct kept_size
    {
        QFont font;
        int flags;
        double width;   // -1: the text's own size
        QSizeF size;
    };
    const kept_size *kept_size_of(const QFont &font, int flags, const QString &text, double width) const;
    void keep_size(const QFont &font, int flags, const QString &text, double width, const QSizeF &size) const;
    mutable QHash<QString, QVector<kept_size>> m_sizes;
    mutable int m_size_count = 0;
};

// For all plain texts from then on; only before any text exists, as a text
// keeps the engine it was made with and the toolkit deletes the one replaced.
void install_kept_margins_text_engine();
kept_margins_text_engine *installed_kept_margins_text_engine();

#endif // KEPT_MARGINS_TEXT_ENGINE_H
