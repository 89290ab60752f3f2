#include <QScrollBar>

#include "common/test_main.h"
#include "workbench/cv_editor.h"
#include "workbench/large_text_view.h"

class tst_large_text_view : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("no line feed") << "17 5" << QStringList{"17 5"};
        QTest::newRow("line feed at the end") << "17\n" << QStringList{"17", ""};
        QTest::newRow("empty lines") << "\n\n1\n\n" << QStringList{"", "", "1", "", ""};
        QTest::newRow("beyond U+FFFF") << QStringLiteral("a\U0001F600\nb") << QStringList{QStringLiteral("a\U0001F600"), "b"};
    }

    // The lines of the editor's text, as the code editor's blocks would be.
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        large_text_view view;
        view.set_text(QStringLiteral("old\nlines\nbefore"));
        view.set_text(text);
        QCOMPARE(view.line_count(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(view.line(i).toString(), lines.at(i));
    }

    void tabs_reach_their_stops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("seen");
        QTest::newRow("no tab") << "abcdef" << 2 << "cdef";
        QTest::newRow("tab first") << "\tabc" << 6 << "  abc";
        QTest::newRow("tab after letters") << "ab\tcd" << 3 << "     cd";
    }

    // Regression: the scroll bar counts columns, a tab up to 8 of them, but
    // the line was cut by characters: scrolled past a tab, the letters after
    // it were drawn too far left or not at all.
    void tabs_reach_their_stops()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, seen);
        large_text_view views[2];
        const QFontMetrics metrics = views[0].fontMetrics();
        // Four columns in sight.
        const int width = 2 * views[0].frameWidth() + CV_Editor::line_number_width(metrics, 1) + 4
                          + 4 * metrics.horizontalAdvance(QLatin1Char('0'));
        for (large_text_view &view : views) {
            view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            view.resize(width, 100);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        views[0].set_text(text);
        views[0].horizontalScrollBar()->setValue(column);
        QCOMPARE(views[0].horizontalScrollBar()->value(), column);
        views[1].set_text(seen);
        QCOMPARE(views[0].viewport()->grab().toImage(), views[1].viewport()->grab().toImage());
    }

    // The keys of a viewer move through the text; the last line and the end
    // of the widest line (a tab counts 8 columns) come just into sight.
    void keys_move_through_the_text()
    {
        QStringList text;
        for (int i = 0; i < 1000; ++i)
            text << QString::number(i);
        text[500] = QString(300, QLatin1Char('x')) + QLatin1Char('\t');
        large_text_view view;
        view.resize(300, 200);
        view.set_text(text.join(QLatin1Char('\n')));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollBar *lines = view.verticalScrollBar();
        QScrollBar *columns = view.horizontalScrollBar();
        const int rows = view.viewport()->height() / view.fontMetrics().lineSpacing();
        QVERIFY(rows > 1);
        QCOMPARE(lines->pageStep(), rows);

        QTest::keyClick(&view, Qt::Key_PageDown);
        QCOMPARE(lines->value(), rows);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(lines->value(), rows + 1);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lines->value() + rows, 1000);
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(lines->value(), 0);

        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(columns->value(), columns->maximum());
        QCOMPARE(columns->value() + columns->pageStep(), 308);
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(columns->value(), 0);
    }
};

CORVANE_TEST_MAIN(tst_large_text_view)
#include "tst_large_text_view.moc"
