#ifndef HISTORYSTORAGE_H
#define HISTORYSTORAGE_H

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/singleton.h"
#include "coups/numberstorage.h"

class setting;

// The year statistic: every number thrown in the current run is recorded and
// at the end of the run appended as one block to "Stat" + year + ".log" in
// the working directory. The other half replays year files (or one load
// file) as history: the entries are handed out one by one as signals, and
// the receivers put them into the permanence and the statistics.
//
// A run that could not be written stays recorded: the user is told, and the
// next write_year_statistic() (Stop, the program's end) or reset_run()
// (Start) tries again, so no coup is thrown away unwritten.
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
    void load_file_warning_00_on_franz_table(bool);
    void load_file_illegal_number_found(int);
    void history_set_throw(int number);
    void info_if_history_load_is_finish();
    void dis_history_stat_counter(int total);

private:
    void clear_run();
    bool append_to_year_file(const QString &name, const QString &block, QString *error);

    setting *m_settings;
    numberStorage *m_numbers;
    run_record m_run;
    int m_history_coup_total = 0;   // entries delivered by all history loads; never reset
};

#endif // HISTORYSTORAGE_H
