#ifndef RUN_RECOVERY_H
#define RUN_RECOVERY_H

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/regular_file.h"

// Runs that could not be appended to their year statistic file when the
// program ended, each kept whole in a recovery file until a later start
// appends it (historystorage). The recovery file lies beside the year file,
// or in the user's application data folder when that folder cannot be
// written. It is UTF-8 text: per run a line "@@ " with the year file's name
// (percent-encoded), then the run's block as the year file takes it. A
// recovery file names the year files beside it by their name alone; only
// the one in the application data folder names them by their absolute path.
// The file may have been changed by hand: a run is appended only to a year
// file of the working folder ("Stat" and four digits, ".log"), and only a
// block of the year file's form, so that no other file and no other text is
// ever appended to. Everything else in the file is kept as it stands.
class run_recovery
{
public:
    struct pending_run
    {
        QString year_file;   // absolute path; empty when the record names no year file of the working folder
        QString block;       // header, rows and the empty line, each line ending with "\n"; empty when the
                             // record holds no such block
        QString record;      // the record as the file holds it (empty for a new run); text before the
                             // first record is a record of its own
        bool appendable() const { return !year_file.isEmpty() && !block.isEmpty(); }
    };

    static QString file_name();
    // Every recovery file a start looks at: the working folder's, then the
    // application data folder's.
    static QStringList places();

    // Each change of a recovery file is made under the lock of its folder
    // (text_file::folder_lock), so that instances of the program that keep
    // and drop runs at the same moment lose none of each other's.

    // Adds `run` to the recovery file beside its year file, else (or with
    // `beside_year_file` false) to the one in the application data folder;
    // the path of the file that took it in `where`, or false with the reason.
    static bool keep(const pending_run &run, QString *where, QString *error, bool beside_year_file = true);
    // The records of the recovery file at `path`, oldest first; false when it
    // cannot be read, with the reason's kind in `why`. Only the appendable()
    // ones are runs to append.
    static bool read(const QString &path, QList<pending_run> *runs, QString *error = nullptr,
                     text_file::refusal *why = nullptr);
    // How a recovery file was left by drop().
    enum class left { as_asked, emptied, unchanged };
    // Takes every record of `runs` (by year file and block) out of the
    // recovery file at `path`, as it holds them then, and leaves the others
    // as this program writes them (each line ending with a line feed, in
    // UTF-8). A file left without a record is removed, or, where its folder
    // keeps it, emptied in place (`emptied`; the reason it stays in `error`).
    static left drop(const QString &path, const QList<pending_run> &runs, QString *error = nullptr);
    // Whether the runs of the recovery file at `path`, which holds `runs`,
    // can be taken out of it once appended. Where its folder takes no new
    // file, only a file that can be emptied in place and holds nothing but
    // runs for one year file can: all of them go with one append. Else false
    // with the reason in `error`.
    static bool can_take_out(const QString &path, const QList<pending_run> &runs, QString *error);

private:
    // Writes `bytes` in the file's place whole, or with none removes it.
    static left put(const QString &path, const QByteArray &bytes, QString *error);
    static QByteArray encode(const QString &path, const QList<pending_run> &runs);
    static QString year_file_of(const QString &recovery_path, const QString &stored);
};

#endif // RUN_RECOVERY_H
