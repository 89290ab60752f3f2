#ifndef HISTORYSTORAGE_H
#define HISTORYSTORAGE_H

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "platform/regular_file.h"

class setting;

// The year statistic: every number thrown in the current run is recorded and
// at the end of the run appended as one block to "Stat" + year + ".log" in
// the working directory. The other half replays year files (or one load
// file) as history: the entries are handed out one by one as signals, and
// the receivers put them into the permanence and the statistics.
//
// A run that could not be written stays recorded: the user is told, and the
// next write_year_statistic() (Stop) or reset_run() (Start) tries again; at
// the program's end save_run_at_exit() keeps it in a recovery file that the
// next start appends (append_recovered_runs), so no coup is thrown away
// unwritten. While a run is appended it is in the recovery file too, so that
// a process killed meanwhile leaves the year file to be completed by the
// next start: the old bytes and the run once.
class historystorage : public QObject
{
    Q_OBJECT

public:
    struct run_record
    {
        QDateTime start_time;      // local time of the run's first recorded coup
        QDateTime end_time;        // set when the block is formatted
        qint64 coups = 0;          // recorded numbers, hand changes not counted
        qint64 hand_changes = 0;   // recorded hand changes (99)
        QList<int> numbers;        // oldest first; 37 for "00", 99 for a hand change
    };

    static constexpr int numbers_per_row = 30;
    static constexpr int entries_between_events = 1000;

    explicit historystorage(QObject *parent = nullptr);
    ~historystorage() override;

    // Starts an empty run. A run still holding coups (its write failed) is
    // written first and kept when that fails again.
    void reset_run();
    // Records a thrown number (0 to 37, 99) while the year statistic is on.
    void add_coup(const int &number);
    const run_record &current_run() const { return m_run; }

    // The run as its year-file block, stamped with the current time as its
    // end; empty when the run holds no number.
    QString format_run_block();
    // Appends the run's block to its year file and starts a new run. False
    // when the block could not be written: the run is kept and the user told.
    bool write_year_statistic();
    // At the program's end: as write_year_statistic(), and a run that cannot
    // be appended is kept whole in a recovery file (run_recovery); the user is
    // told where, or that the run is lost when no recovery file can be written.
    void save_run_at_exit();
    // At start: appends the runs of the recovery files to their year files,
    // each once, and removes a recovery file once every run in it is written.
    void append_recovered_runs();

    // Appends `block` to the year file `name` whole or not at all, in the
    // file's code page, or with the whole file made UTF-8 when that cannot
    // hold the block, so that it always reads back whole
    // (text_file::append_lines): a full disk or a size limit leave the old
    // bytes as they were, and a retry appends the block once. Year files grow
    // all year, so this costs the same for a file of any size. A last line
    // without its line end gets one before the block. The `resumed` blocks,
    // runs that waited in a recovery file, go first: each once, whatever an
    // earlier append of them that was cut off left at the file's end; the
    // `held_back` ones, runs that wait where they cannot be taken out, are
    // not appended, and nothing is appended behind a beginning of one. False
    // with the system's reason in `error` and its kind in `why`.
    static bool append_block(const QString &name, const QString &block, QString *error,
                             text_file::refusal *why = nullptr, const QStringList &resumed = {},
                             const QStringList &held_back = {});
    // The largest year file shown whole: its bytes and its text are in memory at once.
    static constexpr qint64 year_file_limit = 256LL * 1024 * 1024;

    int get_history_coup_total() const { return m_history_coup_total; }

    // "Stat2023.log"; the year of a name of that exact form, else 0.
    static QString year_file_name(int year);
    static int year_of_file_name(const QString &name);
    // "Montag,02.Januar.2023 14:05:33" in the default locale.
    static QString format_header_time(const QDateTime &time);
    // One entry of a row: " 0", "01" to "36", "00" for 37, "--" for 99.
    static QString format_entry(int number);

public slots:
    numberStorage::current_load_file_info_type load_History_to_game(QStringList FilesToLoad, QDate from_this_date);

signals:
    void load_hist_number(int number, bool last);
    // The entries handed out since the previous block, hand changes
    // included, in file order: sent before the replay lets events run, and
    // after the last entry with ends_load set. The statistics count a whole
    // block in one call instead of one queued call an entry.
    void load_hist_block(QVector<int> entries, bool ends_load);
    void load_file_warning_00_on_franz_table(bool);
    void load_file_illegal_number_found(int);
    void load_file_unreadable_header(const QString &file, int line);
    void history_set_throw(int number);
    void info_if_history_load_is_finish();
    void dis_history_stat_counter(int total);

private:
    void clear_run();
    // As append_block(), under the working folder's lock, with the runs
    // waiting for the year file in the recovery files appended first and
    // the run kept in a recovery file (run_recovery) while it is written: a
    // process that ends during the append, killed or at a power loss, leaves
    // it there, and the next start completes the append. The copy goes again
    // once the block is appended; when the append fails, it stays only for a
    // caller that asks where (`kept_in`). Where no recovery file can be
    // written (the reason in `keep_error`), or the copy took the room the
    // append needs, the block is appended without one. Another instance that
    // holds the lock beyond text_file::lock_wait_ms fails the append; a
    // caller that asks where then has the run kept in the application data
    // folder, or, where that cannot take it, waits longer.
    static bool append_kept(const QString &name, const QString &block, QString *error, text_file::refusal *why,
                            QString *kept_in = nullptr, QString *keep_error = nullptr);
    // What the user can do about a cause of `kind` that stops a file at
    // `path` for good; empty for a cause that may pass by itself.
    static QString lasting_cause_advice(text_file::refusal kind, const QString &path);

    setting *m_settings;
    numberStorage *m_numbers;
    run_record m_run;
    int m_history_coup_total = 0;   // entries delivered by all history loads; never reset
};

#endif // HISTORYSTORAGE_H
