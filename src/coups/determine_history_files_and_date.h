#ifndef DETERMINE_HISTORY_FILES_AND_DATE_H
#define DETERMINE_HISTORY_FILES_AND_DATE_H

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Decides which year statistic files a history load reads and from which day
// on. It works only on its arguments, the working directory and the clock.
class determine_history_files_and_date : public QObject
{
    Q_OBJECT

public:
    enum history_mode {
        FROM_YEAR = 0,       // a chosen year and all later ones
        LAST_DAY = 1,        // from yesterday
        LAST_DAYS = 2,       // from today minus N days
        FROM_FIX_DATE = 3,   // from a fixed date
        SINGLE_FILE = 4      // one load file, whole
    };

    explicit determine_history_files_and_date(QObject *parent = nullptr);

    // `files` is emptied and receives the paths to read, oldest first; `date`
    // the first day to read, or stays as it was where no start applies.
    // `year_index` counts in year_list() (mode 0), `days` is for mode 2,
    // `fix_date` for mode 3 and `file` for mode 4.
    void determine_files(int mode, int year_index, int days, QDate fix_date, QString file, QStringList &files,
                         QDate &date);

    // The years of the year statistic files in the working directory, newest
    // first; only names of exactly the form "Stat" + four digits + ".log".
    static QList<int> year_list();
    // "./Stat2023.log"
    static QString year_file_path(int year);
};

#endif // DETERMINE_HISTORY_FILES_AND_DATE_H
