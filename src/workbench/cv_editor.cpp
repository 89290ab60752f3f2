#include "workbench/cv_editor.h"

#include <QPainter>
#include <QRegularExpression>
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

// A run-time error names the statement in its compiled form: its tokens
// joined by "|", without the blanks and commas between and within them, and
// keywords in capitals. As a pattern it finds the statement's source text
// again, also over several lines.
QRegularExpression source_of_compiled(const QString &compiled)
{
    QStringList tokens;
    for (const QString &token : compiled.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QStringList characters;
        for (const QChar c : token) {
            if (!c.isSpace())
                characters << QRegularExpression::escape(QString(c));
        }
        if (!characters.isEmpty())
            tokens << characters.join(QLatin1String("\\s*"));
    }
    return QRegularExpression(tokens.join(QLatin1String("[\\s,]*")), QRegularExpression::CaseInsensitiveOption);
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

int CV_Editor::lineNumberAreaWidth() const
{
    int digits = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 3 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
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
        QTextCursor found = document()->find(i_error_info.token, QTextCursor(block));
        if (found.isNull()) {
            const QRegularExpression source = source_of_compiled(i_error_info.token);
            const QRegularExpressionMatch match =
                source.pattern().isEmpty() ? QRegularExpressionMatch()
                                           : source.match(document()->toPlainText(), block.position());
            if (match.hasMatch()) {
                found = QTextCursor(document());
                found.setPosition(match.capturedStart());
                found.setPosition(match.capturedEnd(), QTextCursor::KeepAnchor);
            }
        }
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
