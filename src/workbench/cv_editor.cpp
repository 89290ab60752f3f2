#include "workbench/cv_editor.h"

#include <QPainter>
#include <QTextBlock>

namespace {

QTextCharFormat error_underline(QTextCharFormat::UnderlineStyle style)
{
    QTextCharFormat format;
    format.setUnderlineColor(Qt::darkRed);
    format.setUnderlineStyle(style);
    return format;
}

// A cursor that selects the text of `block`, without its line end.
QTextCursor select_block(const QTextBlock &block)
{
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return cursor;
}

// Moves `at` in `text` past blanks, line ends and comments up to the
// character `c`; false when something else comes first.
bool skip_to(const QString &text, int &at, QChar c)
{
    static const QLatin1String line_comment("//");
    static const QLatin1String comment_open("/*");
    static const QLatin1String comment_close("*/");
    while (at < text.size() && text.at(at) != c) {
        if (text.at(at).isSpace()) {
            ++at;
        } else if (text.midRef(at, 2) == line_comment) {
            at = text.indexOf(QLatin1Char('\n'), at);
            if (at < 0)
                return false;
        } else if (text.midRef(at, 2) == comment_open) {
            const int close = text.indexOf(comment_close, at + 2);
            if (close < 0)
                return false;
            at = close + 2;
        } else {
            return false;
        }
    }
    return at < text.size();
}

// The statement read from `start` in the text on, as the reader made it of
// the file (comments taken out, lines trimmed and joined with a blank); the
// text's place of the statement's characters [from, to), or {-1, -1}.
QPair<int, int> align_statement(const QString &text, int start, const QString &statement, int from, int to)
{
    int at = start;
    int begin = -1;
    int end = -1;
    bool first = true;
    for (int i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (c.isSpace())
            continue;
        // The statement begins right at `start`, which each try moves on.
        if (first ? at >= text.size() || text.at(at) != c : !skip_to(text, at, c))
            return {-1, -1};
        first = false;
        if (i >= from && i < to) {
            if (begin < 0)
                begin = at;
            end = at + 1;
        }
        ++at;
    }
    return {begin, end};
}

// The place of the engine's token in the text: the statement found from the
// start of its line on, and the token's place in it. A null cursor when the
// record names no place or the text no longer holds the statement.
QTextCursor place_in_statement(QTextDocument *document, const QTextBlock &block,
                               const system_status::sys_error_infos &error)
{
    if (error.column < 0 || error.statement.isEmpty() || error.column + error.token.size() > error.statement.size()
        || error.statement.midRef(error.column, error.token.size()) != error.token)
        return QTextCursor();
    const QString text = document->toPlainText();
    const int line_end = block.position() + block.length() - 1;
    for (int start = block.position(); start < line_end; ++start) {
        const QPair<int, int> place =
            align_statement(text, start, error.statement, error.column, error.column + error.token.size());
        if (place.first >= 0) {
            QTextCursor found(document);
            found.setPosition(place.first);
            found.setPosition(place.second, QTextCursor::KeepAnchor);
            return found;
        }
    }
    return QTextCursor();
}

} // namespace

CV_Editor::CV_Editor(QWidget *parent)
    : QPlainTextEdit(parent)
    , lineNumberArea(new LineNumberArea(this))
{
    connect(this, &CV_Editor::blockCountChanged, this, &CV_Editor::updateLineNumberAreaWidth);
    connect(this, &CV_Editor::updateRequest, this, &CV_Editor::updateLineNumberArea);
    connect(this, &CV_Editor::cursorPositionChanged, this, &CV_Editor::highlightCurrentLine);

    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
}

int CV_Editor::line_number_width(const QFontMetrics &metrics, int lines)
{
    int digits = 1;
    for (int n = qMax(1, lines); n >= 10; n /= 10)
        ++digits;
    return 3 + metrics.horizontalAdvance(QLatin1Char('9')) * digits;
}

int CV_Editor::lineNumberAreaWidth() const
{
    return line_number_width(fontMetrics(), blockCount());
}

void CV_Editor::updateLineNumberAreaWidth(int /* newBlockCount */)
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void CV_Editor::updateLineNumberArea(const QRect &rect, int dy)
{
    if (dy)
        lineNumberArea->scroll(0, dy);
    else
        lineNumberArea->update(0, rect.y(), lineNumberArea->width(), rect.height());

    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void CV_Editor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);

    const QRect contents = contentsRect();
    lineNumberArea->setGeometry(QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void CV_Editor::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> extraSelections;

    if (!isReadOnly()) {
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(QColor(Qt::yellow).lighter(160));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = textCursor();
        selection.cursor.clearSelection();
        extraSelections.append(selection);
    }

    setExtraSelections(extraSelections);
}

QVector<CV_Editor::line_label> CV_Editor::line_number_labels(const QRect &area) const
{
    QVector<line_label> labels;
    QTextBlock block = firstVisibleBlock();
    int blockNumber = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    const int width = lineNumberArea->width();
    const int lineHeight = fontMetrics().height();

    while (block.isValid() && top <= area.bottom()) {
        if (block.isVisible() && bottom >= area.top())
            labels.append({blockNumber + 1, QRect(0, top, width, lineHeight)});
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++blockNumber;
    }
    return labels;
}

void CV_Editor::lineNumberAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(lineNumberArea);
    painter.fillRect(event->rect(), Qt::lightGray);
    painter.setPen(Qt::black);
    for (const line_label &label : line_number_labels(event->rect()))
        painter.drawText(label.rect, Qt::AlignRight, QString::number(label.number));
}

QTextBlock CV_Editor::block_of_line(int line) const
{
    const QTextDocument *doc = document();
    return doc->findBlockByNumber(qBound(0, line - 1, doc->blockCount() - 1));
}

void CV_Editor::highlightErrorLineAndPos(system_status::sys_error_infos i_error_info)
{
    // By blocks, not by the cursor's line moves: those go by display lines,
    // and a wrapped line above the error would put the mark too early.
    const QTextBlock block = block_of_line(i_error_info.line);
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
    // The cursor may not have moved, and then no signal draws the band.
    highlightCurrentLine();

    if (i_error_info.kind == 2) {
        if (i_error_info.token.isEmpty())
            return;
        QTextCursor found = place_in_statement(document(), block, i_error_info);
        if (found.isNull())
            found = document()->find(i_error_info.token, QTextCursor(block));
        if (!found.isNull())
            found.mergeCharFormat(error_underline(QTextCharFormat::WaveUnderline));
    } else if (i_error_info.kind == 1) {
        select_block(block).mergeCharFormat(error_underline(QTextCharFormat::SingleUnderline));
    }
}

void CV_Editor::clear_error_underline(system_status::sys_error_infos i_error_info)
{
    QTextCharFormat none;
    none.setUnderlineStyle(QTextCharFormat::NoUnderline);
    select_block(block_of_line(i_error_info.line)).mergeCharFormat(none);
}

LineNumberArea::LineNumberArea(CV_Editor *editor)
    : QWidget(editor)
    , codeEditor(editor)
{
}

QSize LineNumberArea::sizeHint() const
{
    return QSize(codeEditor->lineNumberAreaWidth(), 0);
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    codeEditor->lineNumberAreaPaintEvent(event);
}
