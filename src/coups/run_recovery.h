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

    // Adds `run` to the recovery file beside its year file, else to the one
    // in the application data folder; the path of the file that took it in
    // `where`, or false with the reason.
    static bool keep(const pending_run &run, QString *where, QString *error);
    // The records of the recovery file at `path`, oldest first; false when it
    // cannot be read, with the reason's kind in `why`. Only the appendable()
    // ones are runs to append.
    static bool read(const QString &path, QList<pending_run> *runs, QString *error = nullptr,
                     text_file::refusal *why = nullptr);
    // Leaves only `runs` in the recovery file at `path`, each record as it
    // was read; with none the file is removed.
    static bool rewrite(const QString &path, const QList<pending_run> &runs, QString *error = nullptr);
    // Takes the last record of `run` that keep() put into the recovery file
    // at `path` out of it again, everything else as it stands.
    static bool drop(const QString &path, const pending_run &run, QString *error = nullptr);

private:
    static QByteArray encode(const QString &path, const QList<pending_run> &runs);
    static QString year_file_of(const QString &recovery_path, const QString &stored);
};

#endif // RUN_RECOVERY_H
