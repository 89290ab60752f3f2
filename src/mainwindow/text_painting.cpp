#include "mainwindow/text_painting.h"
#include "mainwindow/kept_until_application_ends.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSharedPointer>
#include <QTextLayout>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace {

struct layout_key
{
    QString text;
    QFont font;
    int dpi;
    int flags;
    QSize size;

    bool operator==(const layout_key &other) const
    {
        return flags == other.flags && size == other.size && dpi == other.dpi && text == other.text
               && font == other.font;
    }
};

uint qHash(const layout_key &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ ::qHash(key.flags, seed)
           ^ ::qHash((key.size.width() << 16) ^ key.size.height() ^ (key.dpi << 8), seed);
}

// The text's one line as drawText lays it out, and the text's size as
// drawText takes it for the alignment.
struct kept_layout
{
    kept_layout(const QString &text, const QFont &font)
        : layout(text, font)
    {
    }
    QTextLayout layout;
    qreal width = 0.0;
    qreal height = 0.0;
};

// A few hundred texts at most: the last numbers, chip values, stakes.
constexpr int kept_layouts_max = 512;

using layout_cache = QHash<layout_key, QSharedPointer<kept_layout>>;

layout_cache &kept_layouts()
{
    return kept_until_application_ends<layout_cache>::get();
}

bool plain_one_line(const QString &text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case '\t':
        case '&':
        case 0x9c:     // the separator of a text's length variants
        case 0x2028:   // line separator
        case 0x2029:   // paragraph separator
            return false;
        default:
            break;
        }
    }
    return true;
}

// Tabs and trailing spaces are not kept, so expanding the one and including
// the other change nothing.
constexpr int kept_flags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::AlignAbsolute | Qt::TextSingleLine
                           | Qt::TextDontClip | Qt::TextForceLeftToRight | Qt::TextIncludeTrailingSpaces
                           | Qt::TextExpandTabs;

bool can_keep(const QPainter &painter, int flags, const QString &text)
{
    if ((flags & ~kept_flags) != 0 || (flags & Qt::AlignJustify) != 0)
        return false;
    if (!(flags & Qt::TextForceLeftToRight) && painter.layoutDirection() == Qt::RightToLeft)
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !qApp || QThread::currentThread() != qApp->thread())
        return false;
    const QFont &font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    return plain_one_line(text);
}

// The direction drawText lays the text out in: left to right when forced,
// else the painter's (left to right or found from the text).
Qt::LayoutDirection direction(const QPainter &painter, int flags)
{
    return flags & Qt::TextForceLeftToRight ? Qt::LeftToRight : painter.layoutDirection();
}

// A key's flags say the direction too: found from the text, or not.
constexpr int direction_from_text = 1 << 30;

QSharedPointer<kept_layout> lay_out(const QString &text, const QFont &font, int flags, Qt::LayoutDirection direction,
                                    const QSize &size)
{
    auto kept = QSharedPointer<kept_layout>::create(text, font);
    QTextLayout &layout = kept->layout;
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    // Line by line as drawText does (one line here), each on a whole pixel.
    const QFontMetricsF metrics(font);
    const qreal leading = metrics.leading();
    qreal height = -leading;
    qreal width = 0.0;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(0x01000000);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0.0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (!(flags & Qt::TextDontClip) && height >= size.height())
            break;
    }
    layout.endLayout();
    kept->width = width;
    kept->height = height;
    return kept;
}

} // namespace

void draw_text_with_kept_layout(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    if (!painter.isActive() || text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;
    if (!can_keep(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    layout_cache &layouts = kept_layouts();
    const Qt::LayoutDirection dir = direction(painter, flags);
    const int key_flags = dir == Qt::LayoutDirectionAuto ? flags | direction_from_text : flags;
    const layout_key key{text, painter.font(), painter.device()->logicalDpiY(), key_flags, rect.size()};
    QSharedPointer<kept_layout> kept = layouts.value(key);
    if (!kept) {
        if (layouts.size() >= kept_layouts_max)
            layouts.clear();
        kept = lay_out(text, key.font, flags, dir, rect.size());
        layouts.insert(key, kept);
    }

    const QRectF r(rect);
    qreal yoff = 0.0;
    qreal xoff = 0.0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - kept->height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - kept->height) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - kept->width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - kept->width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, kept->width, kept->height);

    const bool clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < kept->layout.lineCount(); ++i) {
        const QTextLine line = kept->layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        xoff = 0.0;
        if (flags & Qt::AlignRight)
            xoff = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - advance) / 2;
        line.draw(&painter, QPointF(r.x() + xoff, r.y() + yoff));
    }
    if (clip)
        painter.restore();
}

int kept_text_layout_count()
{
    const layout_cache *layouts = kept_until_application_ends<layout_cache>::existing();
    return layouts ? layouts->size() : 0;
}

namespace {

// The application style's text drawing, an enabled text through the kept
// layouts. The base style draws a text by setting the pen of its colour
// role and drawing it; other styles, and disabled text, draw themselves.
class kept_layout_text_style : public QProxyStyle
{
public:
    kept_layout_text_style()
    {
        setParent(qApp);
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        if (!enabled || !baseStyle()->inherits("QFusionStyle")) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        if (text.isEmpty())
            return;
        const QPen saved = painter->pen();
        if (role != QPalette::NoRole)
            painter->setPen(QPen(palette.brush(role), saved.widthF()));
        draw_text_with_kept_layout(*painter, rect, flags, text);
        painter->setPen(saved);
    }
};

} // namespace

void use_kept_text_layouts(QWidget *label)
{
    static QPointer<QStyle> style;
    if (!style)
        style = new kept_layout_text_style;
    label->setStyle(style);
}
