#ifndef KEPT_MARGINS_TEXT_ENGINE_H
#define KEPT_MARGINS_TEXT_ENGINE_H

#include <QFont>
#include <QVector>

#include <qwt_text_engine.h>

// Plain text as the toolkit's own engine lays it out and draws it, but the
// effective ascent of a font, which that engine looks up by the font's key
// (a string built anew at every measure), is kept by the font itself.
// Charts measure their tick labels on every replot: the key was most of it.
class kept_margins_text_engine : public QwtPlainTextEngine
{
public:
    void textMargins(const QFont &font, const QString &text, double &left, double &right, double &top,
                     double &bottom) const override;

    int kept_fonts() const { return m_ascents.size(); }

private:
    struct kept_ascent
    {
        QFont font;
        double effective;
    };
    mutable QVector<kept_ascent> m_ascents;
};

// For all plain texts from then on; only before any text exists, as a text
// keeps the engine it was made with and the toolkit deletes the one replaced.
void install_kept_margins_text_engine();
kept_margins_text_engine *installed_kept_margins_text_engine();

#endif // KEPT_MARGINS_TEXT_ENGINE_H
