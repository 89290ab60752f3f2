#include "coups/run_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

#include "coups/historystorage.h"
#include "platform/file_lock.h"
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

bool run_recovery::keep(const pending_run &run, QString *where, QString *error, bool beside_year_file)
{
    QStringList candidates;
    if (beside_year_file)
        candidates.append(QDir(QFileInfo(run.year_file).absolutePath()).absoluteFilePath(file_name()));
    const QString data = data_folder_place();
    if (!data.isEmpty() && !candidates.contains(data))
        candidates.append(data);
    for (const QString &path : candidates) {
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        const text_file::folder_lock lock(folder);
        if (!lock.held()) {
            if (error)
                *error = text_file::lock_held_text();
            continue;
        }
        QList<pending_run> runs;
        // What a recovery file holds already is never written over unread.
        if (QFileInfo::exists(path) && !read(path, &runs, error))
            continue;
        runs.append(run);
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

run_recovery::left run_recovery::drop(const QString &path, const QList<pending_run> &runs, QString *error)
{
    const text_file::folder_lock lock(QFileInfo(path).absolutePath());
    if (!lock.held()) {
        if (error)
            *error = text_file::lock_held_text();
        return left::unchanged;
    }
    // Mostly the file holds these runs alone, as keep() wrote them: then it
    // goes without being read record by record.
    QByteArray held;
    if (text_file::read_bytes(path, &held) && held == encode(path, runs))
        return put(path, QByteArray(), error);
    QList<pending_run> records;
    if (!read(path, &records, error))
        return left::unchanged;
    const auto dropped = [&runs](const pending_run &record) {
        return record.appendable() && std::any_of(runs.cbegin(), runs.cend(), [&record](const pending_run &run) {
                   return run.year_file == record.year_file && run.block == record.block;
               });
    };
    records.erase(std::remove_if(records.begin(), records.end(), dropped), records.end());
    // The records as this program writes them (a file of blank lines alone
    // holds none, and goes); a file that holds them so already is not
    // written again.
    const QByteArray bytes = records.isEmpty() ? QByteArray() : encode(path, records);
    return !bytes.isEmpty() && bytes == held ? left::as_asked : put(path, bytes, error);
}

run_recovery::left run_recovery::put(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!bytes.isEmpty())
        return text_file::save_whole(path, bytes, error) ? left::as_asked : left::unchanged;
    QFile file(path);
    if (!file.exists() || file.remove())
        return left::as_asked;
    const QString reason = text_file::system_reason(file.errorString());
    if (error)
        *error = reason;
    // A folder that keeps the file may still let it be emptied where it
    // stands (an empty file is a single step, whatever ends the program):
    // then none of its runs is appended again.
    QFile in_place(path);
    if (in_place.size() == 0 || (in_place.open(QIODevice::WriteOnly) && text_file::flush_to_disk(in_place)))
        return left::emptied;
    return left::unchanged;
}

bool run_recovery::can_take_out(const QString &path, const QList<pending_run> &runs, QString *error)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (text_file::may_write(folder.absoluteFilePath()))
        return true;
    const bool one_year_file = std::all_of(runs.cbegin(), runs.cend(), [&runs](const pending_run &run) {
        return run.appendable() && run.year_file == runs.constFirst().year_file;
    });
    if (!runs.isEmpty() && one_year_file && text_file::may_write(path))
        return true;
    if (error)
        *error = QCoreApplication::translate("run_recovery",
                                             "Der Ordner \"%1\" kann nicht beschrieben werden: Corvane könnte die "
                                             "Läufe nach dem Anhängen nicht aus der Datei nehmen.")
                     .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    return false;
}
