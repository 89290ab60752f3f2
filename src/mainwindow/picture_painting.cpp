#include "mainwindow/picture_painting.h"
#include "mainwindow/kept_until_application_ends.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPalette>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QRegion>
#include <QStyle>
#include <QTextDocument>
#include <QVector>

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <iterator>

void draw_picture_in_region(QPainter &painter, const QRegion &region, const QPixmap &picture)
{
    const bool plain = painter.device() && painter.device()->devicePixelRatioF() == 1.0
                       && picture.devicePixelRatioF() == 1.0 && !picture.hasAlphaChannel()
                       && painter.transform().isIdentity();
    if (!plain || region.rectCount() < 2) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    for (const QRect &rect : region) {
        const QRect part = rect & picture.rect();
        if (part.isEmpty())
            continue;
        painter.setClipRect(part);
        painter.drawPixmap(part.topLeft(), picture, part);
    }
}

namespace {

// Whether the pixels of an opaque picture (RGB32, alpha 0xff in every
// pixel) are what drawing it on the device leaves there.
bool opaque_copy_fits(const QImage &device, const QImage &cell)
{
    const QImage::Format f = device.format();
    return cell.format() == QImage::Format_RGB32
           && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied);
}

} // namespace

opaque_picture_label_painter::opaque_picture_label_painter(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
}

bool opaque_picture_label_painter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label || event->type() != QEvent::Paint)
        return false;
    const QPixmap picture = m_label->pixmap(Qt::ReturnByValue);
    if (picture.isNull() || picture.size() != m_label->size() || m_label->contentsRect() != m_label->rect()
        || m_label->frameShape() != QFrame::NoFrame || m_label->hasScaledContents() || !m_label->isEnabled()
        || !m_label->styleSheet().isEmpty() || m_label->style()->inherits("QStyleSheetStyle"))
        return false;
    const QRegion &region = static_cast<QPaintEvent *>(event)->region();
    QRect rect;
    if (QImage *device = backing_store_image(*m_label, rect)) {
        if (picture.cacheKey() != m_picture_key) {
            m_picture = picture.toImage();
            m_picture_key = picture.cacheKey();
        }
        if (opaque_copy_fits(*device, m_picture)) {
            copy_in_region(*device, rect, region, m_picture);
            return true;
        }
    }
    QPainter painter(m_label);
    draw_picture_in_region(painter, region, picture);
    return true;
}

bool picture_opaque_within(const QImage &picture, const QRect &rect)
{
    if (rect.isEmpty() || !picture.rect().contains(rect))
        return false;
    if (!picture.hasAlphaChannel())
        return true;
    const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

namespace {

bool painted_whole(const QWidget &widget, const QPaintEvent &event)
{
    return event.region().rectCount() == 1 && event.rect().contains(widget.rect());
}

} // namespace


namespace {

// The device and the shared painter a widget's painters go to are the
// toolkit's protected business; a member pointer taken through a subclass
// reaches them for any widget.
struct painting_target : QWidget
{
    static QPaintDevice *of(const QWidget &widget, QPoint &offset)
    {
        QPainter *(QWidget::*shared)() const = &painting_target::sharedPainter;
        QPaintDevice *(QWidget::*redirected)(QPoint *) const = &painting_target::redirected;
        if ((widget.*shared)())
            return nullptr;
        return (widget.*redirected)(&offset);
    }
};

} // namespace

QImage *backing_store_image(const QWidget &widget, QRect &rect)
{
    QPoint offset;
    QPaintDevice *target = painting_target::of(widget, offset);
    if (!target || target->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(target);
    // The toolkit moves the widget's painting by the offset: the widget lies
    // at its negative.
    rect = QRect(-offset, widget.size());
    if (image->devicePixelRatioF() != 1.0 || image->depth() < 8 || !image->rect().contains(rect)
        || !widget.mask().isEmpty())
        return nullptr;
    return image;
}

void copy_in_region(QImage &image, const QRect &rect, const QRegion &region, const QImage &pixels)
{
    const int depth = image.depth() / 8;
    const QRect own(QPoint(0, 0), rect.size());
    uchar *const to = image.bits();
    const uchar *const from = pixels.constBits();
    const qsizetype to_line = image.bytesPerLine();
    const qsizetype from_line = pixels.bytesPerLine();
    for (const QRect &part : region) {
        const QRect r = part & own;
        if (r.isEmpty())
            continue;
        const size_t bytes = size_t(r.width()) * depth;
        uchar *line = to + (rect.y() + r.y()) * to_line + (rect.x() + r.x()) * depth;
        const uchar *source = from + r.y() * from_line + r.x() * depth;
        for (int y = r.top(); y <= r.bottom(); ++y, line += to_line, source += from_line)
            std::memcpy(line, source, bytes);
    }
}

QImage *whole_widget_image(const QWidget &widget, const QPaintEvent &event, QRect &rect)
{
    QImage *image = backing_store_image(widget, rect);
    return image && painted_whole(widget, event) ? image : nullptr;
}

bool same_pixels(const QImage &image, const QRect &rect, const QImage &kept)
{
    const int bytes = rect.width() * image.depth() / 8;
    const int offset = rect.x() * image.depth() / 8;
    for (int y = 0; y < rect.height(); ++y) {
        if (std::memcmp(image.constScanLine(rect.y() + y) + offset, kept.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

namespace {

// All of a plain-text label that its pixels follow, but the text and what
// lies beneath it.
struct label_look
{
    QFont font;
    QString style_sheet;
    int palette = -1;
    const QStyle *style = nullptr;
    QSize size;
    QRect contents;
    int alignment = 0;
    int indent = 0;
    int margin = 0;
    int frame_style = 0;
    int line_width = 0;
    int mid_line_width = 0;
    int foreground_role = 0;
    int text_format = 0;
    bool enabled = false;
    bool active = false;
    bool word_wrap = false;
    bool right_to_left = false;
    int cell = -1;    // the opaque cell the label paints first; -1: it is see-through
    int format = 0;   // of the device the pixels were painted on

    bool operator==(const label_look &o) const
    {
        return cell == o.cell && size == o.size && style == o.style && format == o.format
               && contents == o.contents && alignment == o.alignment && indent == o.indent && margin == o.margin
               && frame_style == o.frame_style && line_width == o.line_width && mid_line_width == o.mid_line_width
               && foreground_role == o.foreground_role && text_format == o.text_format && enabled == o.enabled
               && active == o.active && word_wrap == o.word_wrap && right_to_left == o.right_to_left
               && palette == o.palette && style_sheet == o.style_sheet && font == o.font;
    }
};

int palette_id(const QPalette &palette);

// A style sheet of declarations alone applies to the label in every state;
// with rules (states, sub-controls) or sheets further up, the look would
// follow more than the label tells.
bool plain_style_sheet(const QLabel &label)
{
    if (!label.styleSheet().isEmpty()) {
        if (label.styleSheet().contains(QLatin1Char('{')))
            return false;
    } else if (label.style()->inherits("QStyleSheetStyle")) {
        return false;
    }
    if (qApp && !qApp->styleSheet().isEmpty())
        return false;
    for (const QWidget *w = label.parentWidget(); w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            return false;
    }
    return true;
}

// Whether the label paints plain text through the style alone (no text
// control, picture, mnemonic or style sheet rule), and its look if so.
bool plain_text_look(const QLabel &label, const QString &text, label_look &look)
{
    // A label shows a text or a picture: one with a text shows no picture.
    const int selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    const Qt::TextFormat format = label.textFormat();
    if ((label.textInteractionFlags() & selectable) || label.buddy() || label.graphicsEffect()
        || (format != Qt::PlainText && format != Qt::AutoText)
        || (text.isEmpty()
            && (label.movie() || !label.pixmap(Qt::ReturnByValue).isNull()
                || !label.picture(Qt::ReturnByValue).isNull()))
        || !plain_style_sheet(label))
        return false;
    look.font = label.font();
    look.style_sheet = label.styleSheet();
    look.palette = palette_id(label.palette());
    look.style = label.style();
    look.size = label.size();
    look.contents = label.contentsRect();
    look.alignment = int(label.alignment());
    look.indent = label.indent();
    look.margin = label.margin();
    look.frame_style = label.frameStyle();
    look.line_width = label.lineWidth();
    look.mid_line_width = label.midLineWidth();
    look.foreground_role = label.foregroundRole();
    look.text_format = format;
    look.enabled = label.isEnabled();
    look.active = label.isActiveWindow();
    look.word_wrap = label.wordWrap();
    look.right_to_left = label.layoutDirection() == Qt::RightToLeft;
    return true;
}

struct kept_picture
{
    label_look look;
    QImage beneath;   // what a see-through label was painted on
    QImage picture;
    qint64 used = 0;  // when last painted from, by the store's count of paints
};

// The pixels of a few dozen values in a few looks and places: a few MB at
// most, then they are taken anew.
constexpr qint64 kept_bytes_max = 6 << 20;
constexpr int kept_cells_max = 64;
constexpr int kept_palettes_max = 64;
constexpr int kept_palette_keys_max = 256;

struct picture_store
{
    QHash<QString, QVector<kept_picture>> by_text;
    qint64 bytes = 0;
    int count = 0;
    qint64 paints = 0;
    QVector<QPair<int, QImage>> cells;   // by content; an id is never given twice
    int next_cell = 0;
    QVector<QPair<int, QPalette>> palettes;   // by content, as the cells
    QHash<qint64, int> palette_keys;
    int next_palette = 0;
};

picture_store &store()
{
    return kept_until_application_ends<picture_store>::get();
}

// A style sheet's colour makes a new palette each time it is set: palettes
// of the same colours get the same id.
int palette_id(const QPalette &palette)
{
    picture_store &s = store();
    const auto known = s.palette_keys.constFind(palette.cacheKey());
    if (known != s.palette_keys.constEnd())
        return *known;
    int id = -1;
    for (const auto &p : qAsConst(s.palettes)) {
        if (p.second == palette) {
            id = p.first;
            break;
        }
    }
    if (id < 0) {
        if (s.palettes.size() >= kept_palettes_max)
            s.palettes.clear();
        id = s.next_palette++;
        s.palettes.append({id, palette});
    }
    if (s.palette_keys.size() >= kept_palette_keys_max)
        s.palette_keys.clear();
    s.palette_keys.insert(palette.cacheKey(), id);
    return id;
}

int cell_id(const QImage &cell)
{
    picture_store &s = store();
    for (const auto &known : qAsConst(s.cells)) {
        if (known.second == cell)
            return known.first;
    }
    if (s.cells.size() >= kept_cells_max)
        s.cells.clear();
    s.cells.append({s.next_cell, cell});
    return s.next_cell++;
}

// The kept pixels of the text in the look; for a see-through label only
// those that were painted on what the device holds beneath it now.
const QImage *kept_picture_of(const QString &text, const label_look &look, const QImage &device, const QRect &rect)
{
    picture_store &s = store();
    const auto found = s.by_text.find(text);
    if (found == s.by_text.end())
        return nullptr;
    for (kept_picture &kept : *found) {
        if (kept.look == look && (kept.beneath.isNull() || same_pixels(device, rect, kept.beneath))) {
            kept.used = ++s.paints;
            return &kept.picture;
        }
    }
    return nullptr;
}

// A full store lets go of the pictures painted from longest ago (credits of
// past coups) down to three quarters, and keeps those shown again and again
// (the last numbers, the stakes).
void make_room(picture_store &s, qint64 bytes)
{
    if (s.bytes + bytes <= kept_bytes_max)
        return;
    QVector<QPair<qint64, qint64>> uses;   // when, bytes
    for (const QVector<kept_picture> &kept : qAsConst(s.by_text)) {
        for (const kept_picture &k : kept)
            uses.append({k.used, k.picture.sizeInBytes() + k.beneath.sizeInBytes()});
    }
    std::sort(uses.begin(), uses.end());
    // Whatever was painted from before the first use kept goes.
    const qint64 wanted = s.bytes + bytes - kept_bytes_max * 3 / 4;
    qint64 freed = 0;
    qint64 before = 0;
    for (const auto &use : qAsConst(uses)) {
        if (freed >= wanted)
            break;
        before = use.first + 1;
        freed += use.second;
    }
    for (auto text = s.by_text.begin(); text != s.by_text.end();) {
        QVector<kept_picture> &kept = *text;
        for (int i = kept.size() - 1; i >= 0; --i) {
            if (kept.at(i).used < before) {
                s.bytes -= kept.at(i).picture.sizeInBytes() + kept.at(i).beneath.sizeInBytes();
                --s.count;
                kept.remove(i);
            }
        }
        text = kept.isEmpty() ? s.by_text.erase(text) : std::next(text);
    }
    if (s.bytes + bytes > kept_bytes_max) {
        s.by_text.clear();
        s.bytes = 0;
        s.count = 0;
    }
}

void keep_picture(const QString &text, const label_look &look, const QImage &beneath, const QImage &picture)
{
    picture_store &s = store();
    const qint64 bytes = picture.sizeInBytes() + beneath.sizeInBytes();
    make_room(s, bytes);
    s.by_text[text].append({look, beneath, picture, ++s.paints});
    s.bytes += bytes;
    ++s.count;
}

// Paints the label from kept pixels, or else paints it (its cell first, if
// it has one) and keeps its pixels. Returns whether the label was painted.
bool paint_from_kept(QLabel *label, QPaintEvent *event, const QPixmap &cell, const QImage &cell_pixels, int cell_id,
                     const QStyle *style)
{
    QRect rect;
    QImage *device = backing_store_image(*label, rect);
    // The pixels beneath a see-through label are the device's only where
    // the whole label is painted, and a label's own only when it paints all.
    const bool whole = painted_whole(*label, *event);
    const QString text = label->text();
    label_look look;
    const bool keepable = device && (!cell.isNull() || whole) && plain_text_look(*label, text, look);
    if (keepable) {
        look.cell = cell_id;
        look.format = device->format();
        if (style)
            look.style = style;
        if (const QImage *kept = kept_picture_of(text, look, *device, rect)) {
            // The kept pixels are the result, alpha and all: copied, not blended.
            copy_in_region(*device, rect, event->region(), *kept);
            return true;
        }
    }
    if (!cell.isNull()) {
        // An opaque cell drawn over the device is copied; without alpha its
        // pixels are those of a device with or without one.
        if (device && opaque_copy_fits(*device, cell_pixels)) {
            copy_in_region(*device, rect, event->region(), cell_pixels);
        } else {
            QPainter painter(label);
            painter.drawPixmap(0, 0, cell);
        }
    }
    // Pixels are kept of plain text only (so a text found kept is plain in
    // its format).
    if (!keepable || !whole || (look.text_format == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    const QImage beneath = cell.isNull() ? device->copy(rect) : QImage();
    static_cast<QObject *>(label)->event(event);
    keep_picture(text, look, beneath, device->copy(rect));
    return true;
}

} // namespace

int kept_label_picture_count()
{
    const picture_store *pictures = kept_until_application_ends<picture_store>::existing();
    return pictures ? pictures->count : 0;
}

kept_label_painter::kept_label_painter(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
    look_at_style();
}

// Every label with a style sheet has a style of its own that applies the
// sheet over the style the label had before. Labels with the same sheet over
// the same style look alike: that style stands for the sheet's in the look,
// so that they share their pictures. Where the style beneath the sheet is
// not known, the sheet's style itself stands for it.
void kept_label_painter::look_at_style()
{
    const QStyle *style = m_label->style();
    if (!style->inherits("QStyleSheetStyle")) {
        m_plain_style = style;
        m_sheet_style = nullptr;
        m_style_beneath_sheet = nullptr;
    } else if (style != m_sheet_style) {
        // A first sheet goes over the style the label had; a sheet style
        // following another one goes over a style set meanwhile.
        m_style_beneath_sheet = m_sheet_style ? nullptr : m_plain_style;
        m_sheet_style = style;
    }
}

bool kept_label_painter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return false;
    if (event->type() == QEvent::StyleChange)
        look_at_style();
    if (event->type() != QEvent::Paint)
        return false;
    // Made opaque over a picture (labels_on_picture), the label paints its
    // cell first; made opaque by someone else, it is left to them.
    const bool opaque = m_label->testAttribute(Qt::WA_OpaquePaintEvent);
    if (opaque && m_cell.isNull())
        return false;
    look_at_style();
    const QStyle *style = m_label->style() == m_sheet_style ? m_style_beneath_sheet : nullptr;
    return paint_from_kept(m_label, static_cast<QPaintEvent *>(event), opaque ? m_cell : QPixmap(),
                           opaque ? m_cell_pixels : QImage(), opaque ? m_cell_id : -1, style);
}

bool kept_label_painter::set_cell(const QImage &cell)
{
    const bool opaque = !cell.isNull();
    if (opaque == m_label->testAttribute(Qt::WA_OpaquePaintEvent) && (!opaque || cell == m_cell_pixels))
        return false;
    m_cell_pixels = cell;
    m_cell = opaque ? QPixmap::fromImage(cell) : QPixmap();
    m_cell_id = opaque ? cell_id(cell) : -1;
    m_label->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return true;
}

labels_on_picture::labels_on_picture(QLabel *picture, const QList<QLabel *> &labels)
    : QObject(picture)
    , m_picture(picture)
{
    for (QLabel *label : labels)
        m_labels.append(new kept_label_painter(label));
    picture->window()->installEventFilter(this);
}

bool labels_on_picture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && watched == m_picture->window())
        look_again();
    return false;
}

// All a label's cell follows: the picture and its place, and the place,
// order and visibility of every widget beside the labels (the picture's
// siblings, the labels among them).
void labels_on_picture::what_cells_follow(QVector<qint64> &state) const
{
    const QPixmap picture = m_picture->pixmap(Qt::ReturnByValue);
    const QWidget *parent = m_picture->parentWidget();
    const QObjectList none;
    const QObjectList &siblings = parent ? parent->children() : none;
    state.resize(13 + 6 * siblings.size());
    qint64 *at = state.data();
    *at++ = picture.cacheKey();
    *at++ = m_picture->isEnabled();
    *at++ = m_picture->hasScaledContents();
    *at++ = m_picture->frameWidth();
    *at++ = m_picture->styleSheet().isEmpty();
    *at++ = qint64(quintptr(m_picture->style()));
    *at++ = qRound(m_picture->devicePixelRatioF() * 100);
    *at++ = m_picture->frameStyle();
    const QRect contents = m_picture->contentsRect();
    *at++ = contents.x();
    *at++ = contents.y();
    *at++ = contents.width();
    *at++ = contents.height();
    *at++ = m_picture->isHidden();
    for (const QObject *child : siblings) {
        if (!child->isWidgetType())
            continue;
        const auto *widget = static_cast<const QWidget *>(child);
        const QRect &g = widget->geometry();
        *at++ = qint64(quintptr(widget));
        *at++ = g.x();
        *at++ = g.y();
        *at++ = g.width();
        *at++ = g.height();
        *at++ = (widget->isHidden() ? 1 : 0) + (widget->autoFillBackground() ? 2 : 0)
                + (widget->testAttribute(Qt::WA_StyledBackground) ? 4 : 0);
    }
    state.resize(int(at - state.data()));
}

void labels_on_picture::look_again()
{
    what_cells_follow(m_scratch);
    if (m_scratch == m_state)
        return;
    m_state.swap(m_scratch);
    const QPixmap picture = m_picture->pixmap(Qt::ReturnByValue);
    // The picture paints itself as it is (opaque_picture_label_painter).
    const bool plain = !picture.isNull() && picture.size() == m_picture->size() && picture.devicePixelRatioF() == 1.0
                       && m_picture->devicePixelRatioF() == 1.0 && m_picture->contentsRect() == m_picture->rect()
                       && m_picture->frameShape() == QFrame::NoFrame && !m_picture->hasScaledContents()
                       && m_picture->isEnabled() && m_picture->styleSheet().isEmpty()
                       && !m_picture->style()->inherits("QStyleSheetStyle") && !m_picture->isHidden();
    // Another picture is looked at anew; the cells of the same one in the
    // same places stay (a label beside them moves every coup).
    if (plain && picture.cacheKey() != m_image_key) {
        m_image = picture.toImage();
        m_image_key = picture.cacheKey();
        m_cells.clear();
    }
    const QWidget *parent = m_picture->parentWidget();
    const QObjectList siblings = parent ? parent->children() : QObjectList();
    const int picture_at = siblings.indexOf(m_picture);
    for (kept_label_painter *painter : qAsConst(m_labels)) {
        QLabel *label = painter->label();
        const QRect cell = label->geometry().translated(-m_picture->pos());
        const int label_at = siblings.indexOf(label);
        // Beneath the label: the picture alone, opaque there; the label fills
        // no background of its own.
        bool opaque = plain && label->parentWidget() == parent && picture_at >= 0 && picture_at < label_at
                      && !label->autoFillBackground() && !label->testAttribute(Qt::WA_StyledBackground);
        for (int i = picture_at + 1; opaque && i < label_at; ++i) {
            const QObject *child = siblings.at(i);
            if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isHidden()
                && static_cast<const QWidget *>(child)->geometry().intersects(label->geometry()))
                opaque = false;
        }
        QImage pixels;
        if (opaque) {
            auto known = m_cells.find(label);
            if (known == m_cells.end() || known->first != cell) {
                const QImage part = picture_opaque_within(m_image, cell)
                                        ? m_image.copy(cell).convertToFormat(QImage::Format_RGB32)
                                        : QImage();
                known = m_cells.insert(label, {cell, part});
            }
            pixels = known->second;
        }
        if (painter->set_cell(pixels))
            label->update();
    }
}

board_cell_painter::board_cell_painter(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
}

void board_cell_painter::look_at_board(const QImage &board)
{
    const QRect cell = m_label->geometry();
    bool opaque = board.devicePixelRatioF() == 1.0 && m_label->frameWidth() == 0
                  && m_label->styleSheet().isEmpty() && picture_opaque_within(board, cell);
    // A widget beneath the label on the board would be hidden by it.
    if (opaque && m_label->parentWidget()) {
        for (QObject *child : m_label->parentWidget()->children()) {
            if (child == m_label)
                break;
            const auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isHidden() && widget->geometry().intersects(cell))
                opaque = false;
        }
    }
    if (opaque) {
        const QImage pixels = board.copy(cell).convertToFormat(QImage::Format_RGB32);
        m_cell_pixels = pixels;
        m_cell = QPixmap::fromImage(pixels);
        m_cell_id = cell_id(pixels);
    } else {
        m_cell_pixels = QImage();
        m_cell = QPixmap();
        m_cell_id = -1;
    }
    m_label->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

bool board_cell_painter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Paint && m_label->testAttribute(Qt::WA_OpaquePaintEvent))
        return paint_label(static_cast<QPaintEvent *>(event));
    return false;
}

bool board_cell_painter::paint_label(QPaintEvent *event)
{
    return paint_from_kept(m_label, event, m_cell, m_cell_pixels, m_cell_id, nullptr);
}
