#ifndef TEST_MAIN_H
#define TEST_MAIN_H

#include <QApplication>
#include <QTest>

#include "app/font_substitutions.h"
#include "platform/file_size_signal.h"

// Every test program runs headless in a fresh temporary working folder (the
// program reads and writes "./corvane.ini", "./sysin", "Stat<year>.log"
// relative to it), with a fixed German default locale, and meets a
// file-size limit as the program does.
namespace corvane_test {

// Creates the temporary folder and makes it the working directory, with the
// user's application data folder inside it; it is removed when the program ends.
void enter_temporary_working_folder();
void prepare_environment();

// How long a test waits for what must come (a thread's answer, the close of
// a coup, a program's end): far longer than the busiest machine takes, so
// that only a hang fails the wait.
constexpr int wait_limit_ms = 120000;

QString fixture(const QString &relative);   // path of a file under tests/fixtures
QString program_path();                     // the built corvane executable

// Writes `content` to `path` (its folders are made), returns the absolute path.
QString write_file(const QString &path, const QByteArray &content);
// The bytes of a file; nothing when it cannot be read.
QByteArray read_file(const QString &path);
// Writes "./corvane.ini" with the given "key=value" lines of group "option".
// The main window's view is unscaled only with s_scr_res_factor=0: without
// it the small headless screen makes the default the smallest scale.
void write_settings(const QStringList &options = {QStringLiteral("s_scr_res_factor=0")});

// The named descendant; a missing one ends the test program.
template <typename T>
T *find(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

} // namespace corvane_test

// QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE wait as long as any other
// wait here, not the toolkit's 5 s: a coup that closes within 3 s on a quiet
// machine takes longer on a busy one. Unlike the toolkit's, they report a
// failure at once: its second wait of twice the limit would outlast the
// toolkit's limit for a test function, which ends the program without
// saying what failed.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr)                                                                   \
    do {                                                                                    \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, corvane_test::wait_limit_ms);  \
        QVERIFY(expr);                                                                      \
    } while (false)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                               \
    do {                                                                                    \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, corvane_test::wait_limit_ms);  \
        QVERIFY2(expr, messageExpression);                                                  \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected)                                                        \
    do {                                                                                    \
        (void)QTest::qWaitFor([&]() { return bool((expr) == (expected)); }, corvane_test::wait_limit_ms); \
        QCOMPARE(expr, expected);                                                           \
    } while (false)

#define CORVANE_TEST_MAIN(TestObject)                          \
    int main(int argc, char **argv)                            \
    {                                                          \
        file_size_signal::ignore();                            \
        corvane_test::prepare_environment();                   \
        QApplication app(argc, argv);                          \
        install_font_substitutions();                          \
        corvane_test::enter_temporary_working_folder();        \
        TestObject tc;                                         \
        QTEST_SET_MAIN_SOURCE_PATH                             \
        return QTest::qExec(&tc, argc, argv);                  \
    }

#endif // TEST_MAIN_H
