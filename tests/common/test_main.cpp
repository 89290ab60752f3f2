/*
 * Sets up the process-wide state each test program starts from and offers small file helpers.
 * prepare_environment must run before QApplication is built, because the platform plugin is read
 * from QT_QPA_PLATFORM at that point. After enter_temporary_working_folder, every relative path
 * the helpers take resolves inside that folder.
 */
#include "common/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace corvane_test {

void prepare_environment()
{
    // A platform that is already set is kept; only an unset or empty one becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void enter_temporary_working_folder()
{
    // The pointer is static, so the folder lasts until the program exits and is then removed; a
    // second call replaces it and deletes the first folder.
    static std::unique_ptr<QTemporaryDir> folder;
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/corvane-test-XXXXXX"));
    if (!folder->isValid() || !QDir::setCurrent(folder->path()))
        qFatal("cannot create a temporary working folder");
    // What the program keeps in the user's application data folder stays in the test's folder too.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder->path() + QStringLiteral("/xdg-data")));
}

QString fixture(const QString &relative)
{
    return QStringLiteral(CORVANE_FIXTURES_DIR) + QLatin1Char('/') + relative;
}

QString write_file(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write ends the program just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return QFileInfo(path).absoluteFilePath();
}

QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_settings(const QStringList &options)
{
    write_file(QStringLiteral("corvane.ini"), ("[option]\n" + options.join(QLatin1Char('\n')) + "\n").toUtf8());
}

QString program_path()
{
    return QStringLiteral(CORVANE_BINARY_DIR) + QStringLiteral("/corvane");
}

} // namespace corvane_test
