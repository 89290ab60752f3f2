#ifndef CV_EDITOR_H
#define CV_EDITOR_H

#include <QPlainTextEdit>
#include <QRect>
#include <QVector>

#include "systemgame/system_status.h"

class LineNumberArea;

// The text field of the system-game editor: a plain-text edit with a gutter
// of line numbers, a band behind the cursor's line (none while read-only)
// and underline marks for the place of a system-game error.
//
// Lines are text blocks: the engine's line n is block n - 1 however the
// editor wraps it. The error marks are character formats stored in the
// document, so they stay put while the cursor moves and the user edits
// elsewhere; saving writes plain text and drops them.
class CV_Editor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CV_Editor(QWidget *parent = nullptr);

    // One line number of the gutter and the rectangle it is drawn in, in
    // gutter coordinates.
    struct line_label
    {
        int number;
        QRect rect;
    };

    void lineNumberAreaPaintEvent(QPaintEvent *event);
    // The gutter's width for numbers up to `lines`, in the font given.
    static int line_number_width(const QFontMetrics &metrics, int lines);
    int lineNumberAreaWidth() const;
    // The labels of the visible blocks that meet `area`, top to bottom.
    QVector<line_label> line_number_labels(const QRect &area) const;

    // Takes the underline off the line the record names; a token mark found
    // on a later line stays.
    void clear_error_underline(system_status::sys_error_infos i_error_info);

public slots:
    // Puts the cursor at the start of the error line and marks the whole line
    // (kind 1) or the token (kind 2): at its place in the record's statement,
    // found from that line on, or else at the token's first match from there.
    void highlightErrorLineAndPos(system_status::sys_error_infos i_error_info);
    void updateLineNumberAreaWidth(int newBlockCount);
    void highlightCurrentLine();
    void updateLineNumberArea(const QRect &rect, int dy);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The block of a 1-based line number, clamped to the first and last block.
    QTextBlock block_of_line(int line) const;

    LineNumberArea *lineNumberArea;
};

// The gutter. It draws nothing itself: its width and its painting come from
// the editor.
class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(CV_Editor *editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CV_Editor *codeEditor;
};

#endif // CV_EDITOR_H
