/*
 * Exercises CV_Editor's line-number gutter and its error marks. The gutter tests size and place
 * the gutter as the block count grows or shrinks, and compare the labels from line_number_labels
 * with block positions while wrapped lines shift the scroll position. The mark tests feed
 * sys_error_infos records to highlightErrorLineAndPos and clear_error_underline, then compare the
 * cursor, the current-line band and a compact dump of the document's underlines built by
 * underlines(). One test reads a fixture through system_file with each line-end style and checks
 * that the reported line lands on the matching block. Editors are shown and events processed
 * wherever layout or geometry is measured.
 */
#include <QScrollBar>
#include <QTextBlock>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/test_main.h"
#include "platform/text_decoding.h"
#include "platform/whole_file_read.h"
#include "systemgame/system_file.h"
#include "workbench/cv_editor.h"

using system_status::sys_error_infos;

namespace {

QString numbered_lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// A line long enough to wrap over several display lines in a narrow editor.
QString long_line(int words)
{
    // For words = 15 this is 15 copies of "PL17" with single blanks between them, 15 * 4 + 14 = 74
    // characters in one block.
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << QStringLiteral("PL17");
    return parts.join(QLatin1Char(' '));
}

// Builds an error record with a fixed message. In the rows below, kind 1 underlines the whole
// line, kind 2 puts a wave under the token and kind 3 only moves the cursor; line is 1-based, and
// column is the token's place in statement, left at -1 by rows that give no statement.
sys_error_infos record(int line, int kind, const QString &token = QString(), const QString &statement = QString(),
                       int column = -1)
{
    sys_error_infos info;
    info.message = QStringLiteral("S: Fehler");
    info.line = line;
    info.kind = kind;
    info.token = token;
    info.statement = statement;
    info.column = column;
    return info;
}

// The underlined stretches of the document as "block:column+length style",
// neighbouring fragments of one style joined. Every underline must be dark red.
QStringList underlines(const QTextDocument *document)
{
    // Collects one entry per run. A run grows while fragments keep the same style and each starts
    // where the last ended; a wave fragment at column 3 of length 4 in block 2 yields "2:3+4
    // wave". An underline in any colour but dark red gets the colour's name appended, so a wrong
    // colour fails the comparison.
    QStringList found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        int start = -1;
        int end = -1;
        QString style;
        // Emits the open run, if any, and closes it; end is left as it is, so the next fragment's
        // gap check still compares against it.
        auto flush = [&] {
            if (start >= 0)
                found << QStringLiteral("%1:%2+%3 %4").arg(block.blockNumber()).arg(start).arg(end - start).arg(style);
            start = -1;
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString this_style;
            switch (format.underlineStyle()) {
            case QTextCharFormat::NoUnderline: break;
            case QTextCharFormat::SingleUnderline: this_style = QStringLiteral("single"); break;
            case QTextCharFormat::WaveUnderline: this_style = QStringLiteral("wave"); break;
            default: this_style = QStringLiteral("other"); break;
            }
            if (!this_style.isEmpty() && format.underlineColor() != QColor(Qt::darkRed))
                this_style += QLatin1Char(' ') + format.underlineColor().name();
            // Fragment positions count from the document's start; subtracting the block's position
            // gives the column within the block.
            const int column = fragment.position() - block.position();
            // A change of style or a gap between fragments closes the run; a fragment without
            // underline has an empty style and so ends the run too.
            if (this_style != style || column != end)
                flush();
            if (!this_style.isEmpty()) {
                if (start < 0)
                    start = column;
                end = column + fragment.length();
            }
            style = this_style;
        }
        // Flushing at each block's end keeps runs inside one block, so a mark over a line break
        // shows as two entries.
        flush();
    }
    return found;
}

} // namespace

class tst_cv_editor : public QObject
{
    Q_OBJECT

private:
    // Returns the editor's direct child that is a LineNumberArea; when there is none, qFatal stops
    // the whole test run instead of failing one row.
    static QWidget *gutter_of(CV_Editor &editor)
    {
        for (QWidget *child : editor.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (dynamic_cast<LineNumberArea *>(child))
                return child;
        }
        qFatal("no gutter");
        return nullptr;
    }

private slots:
    // digits is the number of decimal digits of the block count, and an empty document counts as
    // one block. The last two rows reach their counts by editing rather than by setPlainText, so
    // the width must also follow changes made through a cursor.
    void gutter_width_follows_the_block_count_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("edited_to");   // block count after editing with a cursor
        QTest::addColumn<int>("digits");

        QTest::newRow("empty document") << 0 << 0 << 1;
        QTest::newRow("9") << 9 << 9 << 1;
        QTest::newRow("10") << 10 << 10 << 2;
        QTest::newRow("99") << 99 << 99 << 2;
        QTest::newRow("100") << 100 << 100 << 3;
        QTest::newRow("1000") << 1000 << 1000 << 4;
        QTest::newRow("9 typed to 10") << 9 << 10 << 2;
        QTest::newRow("1000 deleted to 9") << 1000 << 9 << 1;
    }

    void gutter_width_follows_the_block_count()
    {
        QFETCH(int, lines);
        QFETCH(int, edited_to);
        QFETCH(int, digits);

        CV_Editor editor;
        editor.resize(400, 300);
        editor.show();
        if (lines > 0)
            editor.setPlainText(numbered_lines(lines));
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        // Each "\nmore" adds exactly one block, so the loop stops at edited_to.
        if (edited_to > editor.blockCount()) {
            while (editor.blockCount() < edited_to)
                cursor.insertText(QStringLiteral("\nmore"));
        } else if (edited_to < editor.blockCount()) {
            cursor.setPosition(editor.document()->findBlockByNumber(edited_to - 1).position(), QTextCursor::KeepAnchor);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        // blockCount never drops below 1, hence the qMax for the empty document.
        QCOMPARE(editor.blockCount(), qMax(1, edited_to));
        // Lets pending updates run so that the margins and the gutter geometry reflect the new
        // count before they are measured.
        QCoreApplication::processEvents();

        // The expected width is 3 pixels plus one '9' advance per digit; with a 7-pixel '9' and
        // 100 lines that is 3 + 3 * 7 = 24.
        const int width = 3 + digits * editor.fontMetrics().horizontalAdvance(QLatin1Char('9'));
        QCOMPARE(editor.lineNumberAreaWidth(), width);
        // The viewport starts right after the gutter, so its offset from the contents rectangle
        // equals the gutter width.
        QCOMPARE(editor.viewport()->geometry().left() - editor.contentsRect().left(), width);
        QWidget *gutter = gutter_of(editor);
        QCOMPARE(gutter->sizeHint(), QSize(width, 0));
        QCOMPARE(gutter->geometry().left(), editor.contentsRect().left());
        QCOMPARE(gutter->geometry().height(), editor.contentsRect().height());
    }

    void gutter_labels_follow_the_visible_blocks()
    {
        // Wrapped lines above and within the view: the scroll position counts
        // display lines, the labels count blocks.
        QStringList lines = numbered_lines(100).split(QLatin1Char('\n'));
        // Indices 9 and 55 are blocks 9 and 55, labelled 10 and 56; at 60 words each wraps many
        // times at a width of 300, one above the scrolled view and one inside it.
        lines[9] = long_line(60);
        lines[55] = long_line(60);
        CV_Editor editor;
        editor.resize(300, 400);
        editor.setPlainText(lines.join(QLatin1Char('\n')));
        editor.show();
        QCoreApplication::processEvents();

        QScrollBar *bar = editor.verticalScrollBar();
        // The block under the viewport's top-left corner is taken as the first visible one.
        const auto first_visible = [&] { return editor.cursorForPosition(QPoint(5, 1)).blockNumber(); };
        // The scroll bar counts display lines, so the wrapped block 9 pushes the needed value past
        // 50; stepping by one until block 50 is on top avoids computing it, and the maximum bounds
        // the loop.
        while (first_visible() < 50 && bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
        QCOMPARE(first_visible(), 50);
        QCoreApplication::processEvents();

        QWidget *gutter = gutter_of(editor);
        const QVector<CV_Editor::line_label> labels = editor.line_number_labels(gutter->rect());
        // Labels 5 and 6 are compared below; label 5 is number 56, the wrapped block 55.
        QVERIFY(labels.size() > 6);
        const int line_height = editor.fontMetrics().height();
        for (int i = 0; i < labels.size(); ++i) {
            const CV_Editor::line_label &label = labels.at(i);
            // Labels are 1-based and consecutive, starting at 51 for block 50.
            QCOMPARE(label.number, 51 + i);
            const QTextBlock block = editor.document()->findBlockByNumber(label.number - 1);
            // Each label spans the gutter's width, starts at the top of its block's first display
            // line and is one font line high.
            QCOMPARE(label.rect, QRect(0, editor.cursorRect(QTextCursor(block)).top(), gutter->width(), line_height));
        }
        // The first label may start above the gutter and the last reaches its bottom line, so
        // partly shown blocks get labels too.
        QVERIFY(labels.first().rect.top() <= 0);
        QVERIFY(labels.last().rect.bottom() >= gutter->height() - line_height);
        // The wrapped block takes several display lines before the next label.
        QVERIFY(labels.at(6).rect.top() - labels.at(5).rect.top() > 2 * line_height);

        // Labels only for blocks that meet the area asked for.
        const QRect strip(0, labels.at(3).rect.top() + 1, gutter->width(), 2);
        // The strip starts one pixel below the top of label 3 and is two pixels high, so only that
        // label's block, number 51 + 3 = 54, meets it.
        const QVector<CV_Editor::line_label> some = editor.line_number_labels(strip);
        QCOMPARE(some.size(), 1);
        QCOMPARE(some.first().number, 54);
    }

    void error_marks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<sys_error_infos>("error");
        QTest::addColumn<int>("cursor_block");
        QTest::addColumn<QStringList>("marks");

        // wrapped has a 74-character first line followed by three short ones; code has five
        // blocks, the last being "SZ;".
        const QString wrapped = long_line(15) + QStringLiteral("\nIF GZ IN PL17 THEN STOP;\nSZ PL17;\nSZ EC01;");
        const QString code = QStringLiteral("IF GZ IN PL17 THEN STOP;\nSZ PL17;\nSZ EC01 if;\nSTOP;\nSZ;");

        // The first line wraps over four display lines: moving by display
        // lines would put the cursor and the mark on it.
        QTest::newRow("line after a wrapped line") << wrapped << 240 << false << record(3, 1) << 2
                                                   << QStringList{"2:0+8 single"};
        QTest::newRow("token after a wrapped line") << wrapped << 240 << false << record(3, 2, "pl17") << 2
                                                    << QStringList{"2:3+4 wave"};
        QTest::newRow("line 0 marks the first") << code << 600 << false << record(0, 1) << 0
                                                << QStringList{"0:0+24 single"};
        QTest::newRow("line -5 marks the first") << code << 600 << false << record(-5, 1) << 0
                                                 << QStringList{"0:0+24 single"};
        QTest::newRow("line 99 of 5 marks the last") << code << 600 << false << record(99, 1) << 4
                                                     << QStringList{"4:0+3 single"};
        QTest::newRow("token in another letter case") << code << 600 << false << record(1, 2, "if") << 0
                                                      << QStringList{"0:0+2 wave"};
        QTest::newRow("token only on a later line") << code << 600 << false << record(2, 2, "IF") << 1
                                                    << QStringList{"2:8+2 wave"};
        QTest::newRow("token not from the error line on") << code << 600 << false << record(4, 2, "PL17") << 3
                                                          << QStringList();
        QTest::newRow("empty token") << code << 600 << false << record(2, 2, "") << 1 << QStringList();
        QTest::newRow("kind 3 only moves") << code << 600 << false << record(2, 3, "SZ") << 1 << QStringList();
        // A line mark on an empty block has length zero and leaves no underline.
        QTest::newRow("empty line") << QStringLiteral("SZ;\n\nSTOP;") << 600 << false << record(2, 1) << 1
                                    << QStringList();
        // A read-only editor still gets the underline, since marks change formats and not text;
        // only the current-line band is left out, as error_marks checks.
        QTest::newRow("read-only, line") << code << 600 << true << record(4, 1) << 3 << QStringList{"3:0+5 single"};
        QTest::newRow("read-only, token") << code << 600 << true << record(3, 2, "EC01") << 2
                                          << QStringList{"2:3+4 wave"};

        // Regression: the first text like the token was marked, also when
        // the failing token came later in the statement (EC after EC01), and
        // an error found in a later coup marked the whole statement. The
        // record names the statement as the engine read it and the token's
        // place in it; the mark goes there, through comments, over lines and
        // after a header on the statement's line.
        const QString source = QStringLiteral(
            "SZ PL17;\nif co05 (< 3) then sz ec01, ec;\nST: SZ EC01, EC;\nIF GZ IN PL17\n   THEN STOP;\n"
            "SZ /* a */ PL17, EC;");
        QTest::newRow("the token at its place") << source << 600 << false
                                                << record(2, 2, "ec", "if co05 (< 3) then sz ec01, ec;", 28) << 1
                                                << QStringList{"1:28+2 wave"};
        // Block 2 starts with the header "ST: ", four characters, so the statement's column 9
        // lands at column 4 + 9 = 13.
        QTest::newRow("the place after a header") << source << 600 << false
                                                  << record(3, 2, "EC", "SZ EC01, EC;", 9) << 2
                                                  << QStringList{"2:13+2 wave"};
        // The statement has one blank where the text has a line break and three blanks; its column
        // 19, "STOP", maps to column 8 of block 4, after "   THEN ".
        QTest::newRow("the place on the statement's second line")
            << source << 600 << false << record(4, 2, "STOP", "IF GZ IN PL17 THEN STOP;", 19) << 3
            << QStringList{"4:8+4 wave"};
        QTest::newRow("the place after a comment") << source << 600 << false
                                                   << record(6, 2, "EC", "SZ  PL17, EC;", 10) << 5
                                                   << QStringList{"5:17+2 wave"};
        // "IN PL17" takes columns 6 to 12 of block 3 and "   THEN" columns 0 to 6 of block 4, so
        // the mark splits into two runs of seven, the second including the leading blanks.
        QTest::newRow("a token over several words") << source << 600 << false
                                                    << record(4, 2, "IN PL17 THEN", "IF GZ IN PL17 THEN STOP;", 6)
                                                    << 3 << QStringList{"3:6+7 wave", "4:0+7 wave"};
        // The file changed since: the token's first match from the line on.
        QTest::newRow("a statement no longer in the text") << source << 600 << false
                                                           << record(3, 2, "EC", "SZ EC01, EC02, EC;", 15) << 2
                                                           << QStringList{"2:7+2 wave"};
    }

    void error_marks()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, read_only);
        QFETCH(sys_error_infos, error);
        QFETCH(int, cursor_block);
        QFETCH(QStringList, marks);

        CV_Editor editor;
        editor.resize(width, 200);
        editor.setPlainText(text);
        editor.setReadOnly(read_only);
        editor.show();
        QCoreApplication::processEvents();
        // Only that row depends on the first block wrapping into exactly four display lines at
        // width 240, so only there is the layout checked.
        if (QTest::currentDataTag() == QLatin1String("line after a wrapped line"))
            QCOMPARE(editor.document()->firstBlock().layout()->lineCount(), 4);
        // Wherever the cursor stood before, the mark goes by the line number.
        editor.moveCursor(QTextCursor::End);

        editor.highlightErrorLineAndPos(error);

        // The cursor lands at the start of the error's block, not at the token.
        QCOMPARE(editor.textCursor().blockNumber(), cursor_block);
        QCOMPARE(editor.textCursor().positionInBlock(), 0);
        QCOMPARE(underlines(editor.document()), marks);
        // The extra selections hold only the current-line band here.
        const QList<QTextEdit::ExtraSelection> band = editor.extraSelections();
        if (read_only) {
            QVERIFY(band.isEmpty());
        } else {
            QCOMPARE(band.size(), 1);
            // The band is pale yellow, spans the whole width, selects nothing and sits on the
            // cursor's block.
            QCOMPARE(band.first().format.background().color(), QColor(255, 255, 153));
            QVERIFY(band.first().format.property(QTextFormat::FullWidthSelection).toBool());
            QVERIFY(!band.first().cursor.hasSelection());
            QCOMPARE(band.first().cursor.blockNumber(), cursor_block);
        }
        // Marks are formatting only; the plain text must be unchanged.
        QCOMPARE(editor.toPlainText(), text);
    }

    void error_line_is_scrolled_into_view()
    {
        CV_Editor editor;
        editor.resize(300, 150);
        editor.setPlainText(numbered_lines(200));
        editor.show();
        QCoreApplication::processEvents();
        editor.highlightErrorLineAndPos(record(150, 1));
        // Lets the scrolling settle before the cursor rectangle is read.
        QCoreApplication::processEvents();
        const QRect line = editor.cursorRect();
        QVERIFY(editor.viewport()->rect().contains(line.center()));
    }

    void engine_and_editor_agree_on_lines_data()
    {
        // Each row rewrites the fixture's LF endings as this sequence before the reader sees the
        // file.
        QTest::addColumn<QByteArray>("line_end");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    // The reader's line n is the editor's block n - 1 when each physical line
    // of the file is one block: the mark lies where the reader found the
    // error, whatever the line ends.
    void engine_and_editor_agree_on_lines()
    {
        QFETCH(QByteArray, line_end);
        QFile fixture(corvane_test::fixture(QStringLiteral("systemgame/editor_marks_error.syf")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QString path = corvane_test::write_file(QStringLiteral("marks.syf"), fixture.readAll().replace("\n", line_end));
        Singleton<setting>::instance()->set_user_sys_file(path, 0);
        system_file reader;
        const sys_result_info error = reader.read_file(0);
        QCOMPARE(error.status, 4);
        QCOMPARE(error.line, 6);

        QString text;
        QVERIFY(text_file::read_all(path, &text));
        CV_Editor editor;
        editor.resize(600, 200);
        // split_lines breaks the text at every line-end style and the join uses LF, giving one
        // block per physical line of the file.
        editor.setPlainText(text_file::split_lines(text).join(QLatin1Char('\n')));
        // Passes on everything the reader found, including the statement text and the token's
        // column in it.
        editor.highlightErrorLineAndPos(record(error.line, error.kind, error.token, error.line_text, error.column));
        QCOMPARE(editor.textCursor().blockNumber(), 5);
        QCOMPARE(underlines(editor.document()), QStringList{"5:8+6 wave"});
    }

    void current_line_band_follows_the_cursor_and_read_only()
    {
        CV_Editor editor;
        editor.setPlainText(numbered_lines(5));
        // Moving the cursor alone redraws the band, which follows to block 1.
        editor.moveCursor(QTextCursor::Down);
        QCOMPARE(editor.extraSelections().size(), 1);
        QCOMPARE(editor.extraSelections().first().cursor.blockNumber(), 1);
        editor.setReadOnly(true);
        // highlightCurrentLine runs after setReadOnly; from then on no band is shown.
        editor.highlightCurrentLine();
        QVERIFY(editor.extraSelections().isEmpty());
        editor.setReadOnly(false);
        editor.moveCursor(QTextCursor::Down);
        QCOMPARE(editor.extraSelections().size(), 1);
        QCOMPARE(editor.extraSelections().first().cursor.blockNumber(), 2);
    }

    void clear_error_underline_data()
    {
        // Each row marks some records, clears one and lists the underlines left.
        QTest::addColumn<QList<sys_error_infos>>("marked");
        QTest::addColumn<sys_error_infos>("cleared");
        QTest::addColumn<QStringList>("marks");

        QTest::newRow("line mark") << QList<sys_error_infos>{record(2, 1)} << record(2, 1) << QStringList();
        QTest::newRow("token mark on the line") << QList<sys_error_infos>{record(3, 2, "EC01")} << record(3, 2, "EC01")
                                                << QStringList();
        QTest::newRow("token mark on a later line stays")
            << QList<sys_error_infos>{record(2, 2, "IF")} << record(2, 2, "IF") << QStringList{"2:8+2 wave"};
        QTest::newRow("only the named line")
            << QList<sys_error_infos>{record(2, 1), record(3, 1)} << record(3, 1) << QStringList{"1:0+8 single"};
        // Out-of-range lines clear the same block they would mark: 99 the last, -1 the first.
        QTest::newRow("line beyond the end clears the last")
            << QList<sys_error_infos>{record(5, 1)} << record(99, 1) << QStringList();
        QTest::newRow("line below 1 clears the first")
            << QList<sys_error_infos>{record(1, 1)} << record(-1, 1) << QStringList();
        QTest::newRow("unmarked line") << QList<sys_error_infos>{record(3, 1)} << record(1, 1)
                                       << QStringList{"2:0+11 single"};
    }

    void clear_error_underline()
    {
        QFETCH(QList<sys_error_infos>, marked);
        QFETCH(sys_error_infos, cleared);
        QFETCH(QStringList, marks);

        CV_Editor editor;
        editor.setPlainText(QStringLiteral("IF GZ IN PL17 THEN STOP;\nSZ PL17;\nSZ EC01 if;\nSTOP;\nSZ;"));
        // Marks accumulate; a later record does not remove an earlier mark.
        for (const sys_error_infos &error : marked)
            editor.highlightErrorLineAndPos(error);
        editor.clear_error_underline(cleared);
        QCOMPARE(underlines(editor.document()), marks);
    }
};

CORVANE_TEST_MAIN(tst_cv_editor)
#include "tst_cv_editor.moc"
