/*
 * Lists the year statistic files in the working directory and, for the chosen history mode, picks
 * the files to read and the start date. year_list is read afresh on each call.
 */
#include "coups/determine_history_files_and_date.h"

#include <QDir>

#include <algorithm>
#include <functional>

#include "coups/historystorage.h"
#include "platform/clock.h"

determine_history_files_and_date::determine_history_files_and_date(QObject *parent)
    : QObject(parent)
{
}

QList<int> determine_history_files_and_date::year_list()
{
    QList<int> years;
    const QStringList names = QDir(QStringLiteral(".")).entryList(QDir::Files);
    for (const QString &name : names) {
        const int year = historystorage::year_of_file_name(name);
        if (year > 0 && !years.contains(year))
            years.append(year);
    }
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}

QString determine_history_files_and_date::year_file_path(int year)
{
    return QStringLiteral("./") + historystorage::year_file_name(year);
}

void determine_history_files_and_date::determine_files(int mode, int year_index, int days, QDate fix_date,
                                                       QString file, QStringList &files, QDate &date)
{
    files.clear();
    const QList<int> years = year_list();

    switch (mode) {
    case FROM_YEAR:
        // An index past the list leaves files empty and date unchanged.
        if (years.isEmpty() || year_index >= years.size())
            return;
        // A negative index gives no files and sets the date to the first day of the newest year.
        if (year_index < 0) {
            date = QDate(years.first(), 1, 1);
            return;
        }
        // Years run newest first, so walking down from year_index yields oldest first: for years
        // Y, Y-1 and Y-2 with index 2, the files come out as Y-2, Y-1, Y, and the date is the
        // first day of Y-2.
        for (int i = year_index; i >= 0; --i)
            files.append(year_file_path(years.at(i)));
        date = QDate(years.at(year_index), 1, 1);
        return;
    case LAST_DAY:
    case LAST_DAYS:
    case FROM_FIX_DATE: {
        const QDate today = corvane_clock::today();
        date = mode == LAST_DAY ? today.addDays(-1) : mode == LAST_DAYS ? today.addDays(-days) : fix_date;
        // Whole years here; the reader skips the blocks before `date`.
        for (auto it = years.crbegin(); it != years.crend(); ++it) {
            // A start in the previous year takes that year's file and every later one; older files
            // are left out.
            if (*it >= date.year())
                files.append(year_file_path(*it));
        }
        return;
    }
    case SINGLE_FILE:
        // Only the given file is read; the year list is not used here.
        files.append(file);
        date = QDate(1970, 1, 1);
        return;
    default:
        // An unknown mode leaves files empty and date unchanged.
        return;
    }
}
