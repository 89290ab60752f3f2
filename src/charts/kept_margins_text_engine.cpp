#include "charts/kept_margins_text_engine.h"

#include <QFontMetricsF>

#include <qwt_text.h>

namespace {

// A chart shows a handful of fonts; more than this are taken anew.
constexpr int kept_fonts_max = 32;
// The labels of the charts in a few fonts and flags; more are taken anew.
constexpr int kept_sizes_max = 512;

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

const kept_margins_text_engine::kept_size *kept_margins_text_engine::kept_size_of(const QFont &font, int flags,
                                                                                  const QString &text,
                                                                                  double width) const
{
    const auto found = m_sizes.constFind(text);
    if (found == m_sizes.cend())
        return nullptr;
    for (const kept_size &kept : *found) {
        if (kept.flags == flags && kept.width == width && kept.font.isCopyOf(font))
            return &kept;
    }
    return nullptr;
}

void kept_margins_text_engine::keep_size(const QFont &font, int flags, const QString &text, double width,
                                         const QSizeF &size) const
{
    if (m_size_count >= kept_sizes_max) {
        m_sizes.clear();
        m_size_count = 0;
    }
    m_sizes[text].append({font, flags, width, size});
    ++m_size_count;
}

QSizeF kept_margins_text_engine::textSize(const QFont &font, int flags, const QString &text) const
{
    if (const kept_size *kept = kept_size_of(font, flags, text, -1))
        return kept->size;
    const QSizeF size = QwtPlainTextEngine::textSize(font, flags, text);
    keep_size(font, flags, text, -1, size);
    return size;
}

double kept_margins_text_engine::heightForWidth(const QFont &font, int flags, const QString &text, double width) const
{
    if (width < 0)
        return QwtPlainTextEngine::heightForWidth(font, flags, text, width);
    if (const kept_size *kept = kept_size_of(font, flags, text, width))
        return kept->size.height();
    const double height = QwtPlainTextEngine::heightForWidth(font, flags, text, width);
    keep_size(font, flags, text, width, QSizeF(width, height));
    return height;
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
