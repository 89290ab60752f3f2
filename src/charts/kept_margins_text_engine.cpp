#include "charts/kept_margins_text_engine.h"

#include <QFontMetricsF>

#include <qwt_text.h>

namespace {

// A chart shows a handful of fonts; more than this are taken anew.
constexpr int kept_fonts_max = 32;

kept_margins_text_engine *installed = nullptr;

} // namespace

// Fonts that compare equal have the same key, so the engine's own lookup
// would find the same effective ascent. The ascent and descent of the
// metrics (which follow the font's resolution, not its key) are taken anew
// each time, as the engine does.
void kept_margins_text_engine::textMargins(const QFont &font, const QString &text, double &left, double &right,
                                           double &top, double &bottom) const
{
    const QFontMetricsF metrics(font);
    double effective = 0;
    bool found = false;
    for (const kept_ascent &kept : qAsConst(m_ascents)) {
        if (kept.font == font) {
            effective = kept.effective;
            found = true;
            break;
        }
    }
    if (!found) {
        QwtPlainTextEngine::textMargins(font, text, left, right, top, bottom);
        if (m_ascents.size() >= kept_fonts_max)
            m_ascents.clear();
        m_ascents.append({font, metrics.ascent() - top});
        return;
    }
    left = right = 0;
    top = metrics.ascent() - effective;
    bottom = metrics.descent();
}

void install_kept_margins_text_engine()
{
    if (installed)
        return;
    installed = new kept_margins_text_engine;
    // The toolkit owns its engines from here on.
    QwtText::setTextEngine(QwtText::PlainText, installed);
}

kept_margins_text_engine *installed_kept_margins_text_engine()
{
    return installed;
}
