#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench.h"
#include "platform/editable_file.h"
#include "platform/whole_file_read.h"
#include "common/scripted_dialogs.h"
#include "workbench/cv_editor.h"
#include "workbench/editor_window.h"
#include "workbench/highlighter.h"
#include "workbench/large_text_view.h"

// The system-game editor with its highlighter: putting a large load file in,
// typing in a system file, opening a block comment that recolours every later
// line, and repainting the gutter after a page of scrolling; the editor
// window opening a large load file and saving it unchanged, and opening
// files of the whole-file readers' size, which it shows read-only.
namespace {

const QList<int> widths{34, 10, 10};

// A load file as text: `coups` numbers, `per_line` a line.
QString load_file(int coups, int per_line)
{
    QString text;
    text.reserve(coups * 3);
    for (int i = 0; i < coups; ++i) {
        const int number = (i * 7) % 37;
        text += QString::number(number);
        text += (i % per_line == per_line - 1) ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return text;
}

// A system file of `lines` lines from a mix of the language's statements.
QString system_file(int lines)
{
    const QStringList sample = {
        QStringLiteral("ST:"),
        QStringLiteral("// progression and counters"),
        QStringLiteral("ST1(1,2,4,8,16,32);"),
        QStringLiteral("SZ EI1(5) MAX 40;"),
        QStringLiteral("GW:"),
        QStringLiteral("IF GZ IN PL17 THEN SZ EI1(5), PL17; // straight up"),
        QStringLiteral("IF CO05(>3) AND IF V1 NOT IN EC01 THEN SZ EC01;"),
        QStringLiteral("IF UZ(5/>=2/F) IN EC RESULT SZ EC;"),
        QStringLiteral("SZ EI1-1 MIN 1 THEN STOP;"),
        QStringLiteral("MESSAGE('Serie 3', CO05, ST1, GZ);"),
        QStringLiteral("VE:"),
        QStringLiteral("IF RZ(10/>=3) IN DZ01 THEN SZ DZ02, DZ03;"),
        QStringLiteral("AL:"),
        QStringLiteral("IF LR_PureBal(>100) THEN RESTART(F);"),
        QStringLiteral("SZ PT1(C); SZ S-EC(H/12);"),
    };
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << sample.at(i % sample.size());
    return text.join(QLatin1Char('\n'));
}

void key(QWidget *target, int code, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The median of `runs` timings of `timed`, each after `untimed` has run.
double median_seconds(int runs, const std::function<void()> &timed, const std::function<void()> &untimed)
{
    QVector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        timed();
        seconds << timer.nsecsElapsed() / 1e9;
        untimed();
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds.at(seconds.size() / 2);
}

QString ms(double seconds)
{
    return QString::number(seconds * 1000.0, 'f', seconds < 0.01 ? 3 : 1);
}

struct editor_under_test
{
    CV_Editor editor;
    editor_under_test()
    {
        new CppHighlighter(editor.document());
        editor.resize(800, 600);
        editor.show();
        QCoreApplication::processEvents();
    }
    void put(const QString &text)
    {
        editor.setPlainText(text);
        QCoreApplication::processEvents();
    }
};

// A file of 64 MiB: protocol lines, or a load file of one number a line.
QByteArray largest_file(bool protocol)
{
    QByteArray text;
    text.reserve(int(text_file::whole_file_limit));
    const QByteArray line = "17         -10          10        1000  \n";
    for (int i = 0; text.size() + 3 <= text_file::whole_file_limit; ++i)
        text += protocol ? line : QByteArray::number(i % 37) + '\n';
    return text.left(int(text_file::whole_file_limit));
}

// The editor window opening a file of 64 MiB, in a fresh process: until the
// view is painted (ms), the process's peak memory then (MiB), a page down,
// a key typed, and the jump to the last line, each until painted (ms).
QVector<double> open_largest(bool protocol)
{
    const QString path = bench::work_folder() + (protocol ? QStringLiteral("/largest.out") : QStringLiteral("/largest.inp"));
    {
        QFile file(path);
        const QByteArray text = largest_file(protocol);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    scripted_dialogs dialogs;
    dialogs.file_answers.enqueue(path);
    bench::reset_peak();
    QElapsedTimer timer;
    timer.start();
    editor_window window(general_player::SP1, 5, nullptr, 0);
    window.show();
    QCoreApplication::processEvents();
    const double opened = timer.nsecsElapsed() / 1e6;
    const double peak = bench::peak_mib();
    auto *view = window.findChild<large_text_view *>();
    if (!window.is_file_loaded() || !view || view->line_count() < 1000000)
        qFatal("the largest file was not shown read-only");
    const auto until_painted = [view](int code, Qt::KeyboardModifiers modifiers, const QString &text) {
        QElapsedTimer step;
        step.start();
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(view, &release);
        view->viewport()->repaint();
        return step.nsecsElapsed() / 1e6;
    };
    QVector<double> pages;
    QVector<double> keys;
    for (int i = 0; i < 51; ++i) {
        pages << until_painted(Qt::Key_PageDown, Qt::NoModifier, QString());
        keys << until_painted(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    }
    const double end = until_painted(Qt::Key_End, Qt::ControlModifier, QString());
    return {opened, peak, bench::median(pages), bench::median(keys), end};
}

void largest_files()
{
    constexpr int runs = 3;
    std::printf("\nthe editor window opening a file of 64 MiB, read-only; the first opening in a fresh process, %d "
                "runs a row, medians; %s\n",
                runs, qPrintable(bench::machine_load()));
    const QList<int> columns{34, 9, 9, 9, 9, 9};
    bench::print_row({"file", "open ms", "peak MiB", "page ms", "key ms", "end ms"}, columns);
    for (const char *kind : {"protocol", "load"}) {
        QVector<double> figures[5];
        for (int run = 0; run < runs; ++run) {
            const QVector<double> one = bench::figures_in_fresh_process(QStringLiteral("editor"), QLatin1String(kind));
            for (int i = 0; i < 5; ++i)
                figures[i] << one.at(i);
        }
        QStringList cells{QLatin1String(kind) == QLatin1String("protocol") ? QStringLiteral("protocol, 1.6 M lines")
                                                                              : QStringLiteral("load file, one number a line")};
        for (int i = 0; i < 5; ++i)
            cells << QString::number(bench::median(figures[i]), 'f', i == 0 || i == 1 ? 0 : 2);
        bench::print_row(cells, columns);
    }
}

void editor_section()
{
    if (!bench::row_argument().isEmpty()) {
        bench::report_figures(open_largest(bench::row_argument() == QLatin1String("protocol")));
        return;
    }
    bench::print_row({"what", "ms", "mark ms"}, widths);
    {
        // (a) until the highlighter has coloured every line
        const struct { int coups; int per_line; const char *name; int mark; } loads[] = {
            {100000, 1, "load file, 100,000 lines of 1", 3000}, {1000000, 30, "load file, 10^6 coups 30 a line", -1}};
        for (const auto &load : loads) {
            const QString text = load_file(load.coups, load.per_line);
            editor_under_test under_test;
            const double seconds = bench::best_seconds(3, [&] { under_test.put(text); });
            bench::print_row({QString::fromLatin1(load.name), ms(seconds),
                              load.mark > 0 ? QString::number(load.mark) : QStringLiteral("-")},
                             widths);
        }
    }

    editor_under_test under_test;
    CV_Editor &editor = under_test.editor;
    under_test.put(system_file(2000));

    // (b) one character typed in the middle and taken back, until painted.
    // Most of it is the painting: the toolkit repaints the whole view after
    // the highlighter has coloured a line.
    editor.setFocus();
    editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(1000)));
    editor.moveCursor(QTextCursor::EndOfBlock);
    QCoreApplication::processEvents();
    const double keystroke = median_seconds(
        201,
        [&] {
            key(&editor, Qt::Key_X, QStringLiteral("x"));
            QCoreApplication::processEvents();
        },
        [&] {
            key(&editor, Qt::Key_Backspace);
            QCoreApplication::processEvents();
        });
    bench::print_row({QStringLiteral("keystroke, 2,000-line system file"), ms(keystroke), QStringLiteral("2")}, widths);

    // (c) "/*" on the first line turns every later line into a comment;
    // deleting it colours them again
    editor.setTextCursor(QTextCursor(editor.document()->firstBlock()));
    QCoreApplication::processEvents();
    const auto open_comment = [&] {
        key(&editor, Qt::Key_Slash, QStringLiteral("/"));
        key(&editor, Qt::Key_Asterisk, QStringLiteral("*"));
        QCoreApplication::processEvents();
    };
    const auto delete_comment = [&] {
        key(&editor, Qt::Key_Backspace);
        key(&editor, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    };
    const double opening = median_seconds(11, open_comment, delete_comment);
    const double deleting = median_seconds(11, delete_comment, open_comment);
    delete_comment();
    if (editor.document()->lastBlock().userState() != 0 || editor.toPlainText() != system_file(2000))
        qFatal("the comment was not taken back");
    bench::print_row({QStringLiteral("typing /* on line 1"), ms(opening), QStringLiteral("300")}, widths);
    bench::print_row({QStringLiteral("deleting it"), ms(deleting), QStringLiteral("300")}, widths);

    // (d) the gutter painted anew after a page down
    QWidget *gutter = nullptr;
    for (QWidget *child : editor.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<LineNumberArea *>(child))
            gutter = child;
    }
    if (!gutter)
        qFatal("no gutter");
    editor.verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    const double repaint = median_seconds(
        201,
        [&] { gutter->repaint(); },
        [&] {
            QScrollBar *bar = editor.verticalScrollBar();
            if (bar->value() >= bar->maximum())
                bar->setValue(0);
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCoreApplication::processEvents();
        });
    bench::print_row({QStringLiteral("gutter repaint after a page"), ms(repaint), QStringLiteral("2")}, widths);

    // (e) the editor window: a file chosen in the open dialog, read, shown
    // and coloured to its last line; then saved unchanged
    const QString path = bench::work_folder() + QStringLiteral("/editor_window.inp");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(load_file(100000, 1).toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    scripted_dialogs dialogs;
    // The median of three openings; closing the window before the next one
    // is not counted.
    std::unique_ptr<editor_window> window;
    const auto open_window = [&] {
        dialogs.file_answers.enqueue(path);
        window = std::make_unique<editor_window>(general_player::SP1, 5, nullptr, 0);
        window->show();
        QCoreApplication::processEvents();
        auto *field = window->findChild<CV_Editor *>(QStringLiteral("editor_field"));
        if (!window->is_file_loaded() || field->blockCount() != 100001 || field->document()->lastBlock().userState() < 0)
            qFatal("the load file was not opened and coloured");
    };
    const double opening_window = median_seconds(3, open_window, [&] { window.reset(); });
    open_window();
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const double saving = bench::best_seconds(3, [&] { window->on_actionSpeichern_triggered(); });
    QFile saved(path);
    if (!dialogs.messages.isEmpty() || !saved.open(QIODevice::ReadOnly) || saved.readAll() != before)
        qFatal("the load file was not saved unchanged");
    bench::print_row({QStringLiteral("window: open the 100,000 lines"), ms(opening_window), QStringLiteral("3000")},
                     widths);
    bench::print_row({QStringLiteral("window: save them unchanged"), ms(saving), QStringLiteral("500")}, widths);
    window.reset();

    // (f) the largest file the editor opens, of system-game statements
    const QString largest = bench::work_folder() + QStringLiteral("/largest.syf");
    {
        const QByteArray line = system_file(100).toUtf8() + '\n';
        QByteArray text = line.repeated(int(text_file::editable_limit / line.size()));
        text += QByteArray(int(text_file::editable_limit - text.size()), ' ');
        QFile file(largest);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(largest));
    }
    const double opening_largest = median_seconds(
        3,
        [&] {
            dialogs.file_answers.enqueue(largest);
            window = std::make_unique<editor_window>(general_player::SP1, 5, nullptr, 0);
            window->show();
            QCoreApplication::processEvents();
            auto *field = window->findChild<CV_Editor *>(QStringLiteral("editor_field"));
            if (!window->is_file_loaded() || field->document()->lastBlock().userState() < 0)
                qFatal("the largest file was not opened and coloured");
        },
        [&] { window.reset(); });
    bench::print_row({QStringLiteral("window: open 2 MiB of statements"), ms(opening_largest), QStringLiteral("-")},
                     widths);
    window.reset();

    largest_files();
}

} // namespace

CORVANE_BENCH_SECTION("editor", "the system-game editor with its highlighter", editor_section);
