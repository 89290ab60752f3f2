#include "coups/run_recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QUrl>

#include "coups/historystorage.h"
#include "platform/regular_file.h"
#include "platform/same_file.h"
#include "platform/text_decoding.h"
#include "platform/whole_file_read.h"
#include "platform/whole_file_write.h"

namespace {

const QLatin1String record_mark("@@ ");

// A header line, rows of entries (" 0", "01" to "36", "00", "--") and empty lines.
bool is_year_block(const QStringList &lines)
{
    static const QRegularExpression row(
        QStringLiteral("^(?: 0|0[0-9]|[12][0-9]|3[0-6]|--)(?: (?: 0|0[0-9]|[12][0-9]|3[0-6]|--))*$"));
    if (lines.isEmpty() || !lines.constFirst().startsWith(QLatin1String("::  ")))
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).isEmpty() && !row.match(lines.at(i)).hasMatch())
            return false;
    }
    return true;
}

QString data_folder_place()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath(run_recovery::file_name());
}

} // namespace

QString run_recovery::file_name()
{
    return QStringLiteral("corvane.recovery");
}

QStringList run_recovery::places()
{
    QStringList list{QDir::current().absoluteFilePath(file_name())};
    const QString data = data_folder_place();
    if (!data.isEmpty() && !list.contains(data))
        list.append(data);
    return list;
}

bool run_recovery::keep(const pending_run &run, QString *where, QString *error)
{
    QStringList candidates{QDir(QFileInfo(run.year_file).absolutePath()).absoluteFilePath(file_name())};
    const QString data = data_folder_place();
    if (!data.isEmpty() && !candidates.contains(data))
        candidates.append(data);
    for (const QString &path : candidates) {
        QList<pending_run> runs;
        // What a recovery file holds already is never written over unread.
        if (QFileInfo::exists(path) && !read(path, &runs, error))
            continue;
        runs.append(run);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (text_file::save_whole(path, encode(path, runs), error)) {
            *where = path;
            return true;
        }
    }
    return false;
}

QByteArray run_recovery::encode(const QString &path, const QList<pending_run> &runs)
{
    const QString folder = QFileInfo(path).absolutePath();
    QString text;
    for (const pending_run &run : runs) {
        if (!run.record.isEmpty()) {
            text += run.record;
            continue;
        }
        const QFileInfo year_file(run.year_file);
        const QString stored = year_file.absolutePath() == folder ? year_file.fileName() : run.year_file;
        text += record_mark + QString::fromLatin1(QUrl::toPercentEncoding(stored, "/")) + QLatin1Char('\n');
        text += run.block;
        if (!run.block.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool run_recovery::read(const QString &path, QList<pending_run> *runs, QString *error, text_file::refusal *why)
{
    QString text;
    if (!text_file::read_all(path, &text, error, text_file::whole_file_limit, why))
        return false;
    runs->clear();
    QString mark_line;
    QStringList lines;
    const auto finish_record = [&] {
        pending_run run;
        run.record = (mark_line.isNull() ? lines : QStringList(mark_line) + lines).join(QLatin1Char('\n'))
                     + QLatin1Char('\n');
        if (!mark_line.isNull()) {
            run.year_file = year_file_of(path, QUrl::fromPercentEncoding(mark_line.mid(record_mark.size()).toUtf8()));
            if (is_year_block(lines))
                run.block = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        // Blank lines between records are no record.
        if (!run.record.trimmed().isEmpty())
            runs->append(run);
        lines.clear();
    };
    for (const QString &line : text_file::split_lines(text)) {
        if (line.startsWith(record_mark)) {
            finish_record();
            mark_line = line;
        } else {
            lines.append(line);
        }
    }
    finish_record();
    return true;
}

// The absolute path of the year file a run names, or nothing when that is
// no year file of the working folder: a recovery file (or one put in its
// place) must not steer a write anywhere else.
QString run_recovery::year_file_of(const QString &recovery_path, const QString &stored)
{
    const QString path = QDir::cleanPath(QFileInfo(recovery_path).absoluteDir().absoluteFilePath(stored));
    const QFileInfo target(path);
    if (stored.isEmpty() || historystorage::year_of_file_name(target.fileName()) == 0
        || !text_file::same_file(target.absolutePath(), QDir::currentPath()))
        return QString();
    return path;
}

bool run_recovery::rewrite(const QString &path, const QList<pending_run> &runs, QString *error)
{
    if (!runs.isEmpty()) {
        // A start that appended none of the runs mostly finds the file as it
        // would write it: then it is not written (and synced) again.
        const QByteArray bytes = encode(path, runs);
        QByteArray held;
        if (text_file::read_bytes(path, &held) && held == bytes)
            return true;
        return text_file::save_whole(path, bytes, error);
    }
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = text_file::system_reason(file.errorString());
    return false;
}

bool run_recovery::drop(const QString &path, const pending_run &run, QString *error)
{
    // Mostly the file holds this run alone, as keep() wrote it: then it goes
    // without being read record by record.
    QByteArray held;
    if (text_file::read_bytes(path, &held) && held == encode(path, {run}))
        return rewrite(path, {}, error);
    QList<pending_run> runs;
    if (!read(path, &runs, error))
        return false;
    for (int i = runs.size() - 1; i >= 0; --i) {
        if (runs.at(i).year_file == run.year_file && runs.at(i).block == run.block) {
            runs.removeAt(i);
            // Without the run the file holds other bytes: no need to compare.
            return runs.isEmpty() ? rewrite(path, {}, error) : text_file::save_whole(path, encode(path, runs), error);
        }
    }
    return true;
}
