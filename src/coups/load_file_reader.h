#ifndef LOAD_FILE_READER_H
#define LOAD_FILE_READER_H

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringView>

#include <limits>
#include <random>

#include "coups/numberstorage.h"
#include "platform/line_reader.h"

// Reads load files (*.inp): recorded permanences, one line at a time.
// After trimming, a line is
// - empty: nothing;
// - a text line (it holds a letter A-Z or a-z): the file's info line; in
//   history mode a text line that begins with ':' is a dated block header
//   "::  <day name>,dd.<month name>.yyyy hh:mm:ss - ..." (the names of any
//   locale, see header_date), and blocks dated before the start date give no
//   entries; so does a block whose header holds a comma but no date that can
//   be read, which is reported (load_file_unreadable_header);
// - a hand-change line (it begins with the hand-change sign): one 99;
// - a number line, split at single blanks: "00" is 37 on the American table
//   and 0 (with a warning) on the French one; digits up to 36 are a number;
//   larger values are illegal numbers (signalled, no entry); any other token
//   is skipped and makes the line the info line.
// Rows of a year statistic file (history mode, after a block header of the
// same file) write a hand change as "--" in the row, anywhere: there every
// "--" token is a 99, and a row that starts with "--" is a number line, so
// that no number of the row is lost.
// Text is strict UTF-8 or else Windows-1252; lines end with LF, CR LF or CR.
// A line may be of any length: one longer than `line_limit` characters is
// read piece by piece, its numbers kept until its end shows what kind of line
// it is (only then do they count against the entry limit), and its info line
// is its first `line_limit` characters, one fewer where the last would be half
// of a character beyond U+FFFF. Where more
// than `line_limit` characters of a line pass without a number ending (a
// token that gives an entry in a number line: 0 to 36, "00", "--" in a year
// row; counted in every kind of line), the line is no line of a load file
// (binary data, an endless line of text): the file is read up to the line
// before, and the line is reported (load_file_line_without_numbers).
// A read holds at most entry_limit() entries, all files together: a file
// that would go beyond gives none of its entries and is reported
// (load_file_too_many_entries); the files before it keep theirs.
// While reading, the event loop runs at the first line and then about every
// 20 ms. A reader serves one read and keeps all of its state, so a read
// started from an event handler meanwhile disturbs nothing.
class load_file_reader : public QObject
{
    Q_OBJECT

public:
    // `start` holds the start option applied to each file in play mode,
    // `random` the generator for the random start options.
    load_file_reader(const QString &hand_change_sign, const numberStorage::load_file_state_type &start,
                     std::mt19937 &random, QObject *parent = nullptr, int line_limit = text_file::line_limit);

    // Reads `files` in order; `numbers` receives all entries, 99 included.
    // The counts of the result cover every file of the call, the file name
    // is the last file's (empty when it does not exist).
    numberStorage::current_load_file_info_type read(const QStringList &files, QList<int> &numbers,
                                                    int read_mode, const QDate &from_date);

    // A digit token whose value does not fit an int is reported with this value.
    static constexpr int overlong_number = std::numeric_limits<int>::max();

    // The most entries one read holds, all files together: a list of the
    // toolkit holds fewer than 270 million, and a replay keeps every entry
    // more than once (the list read, the permanence, the statistics). A
    // year of non-stop play writes more.
    static constexpr int max_entries = 200 * 1000 * 1000;
    static int entry_limit();
    // Tests lower the limit; 0 restores max_entries.
    static void set_entry_limit(int entries);

signals:
    void load_file_warning_00_on_franz_table(bool);
    void load_file_illegal_number_found(int);
    // A dated read passes over the block of this header: its date cannot be read.
    void load_file_unreadable_header(const QString &file, int line);
    // More than line_limit characters of this line pass without a number:
    // the file is read up to the line before only.
    void load_file_line_without_numbers(const QString &file, int line);
    // The file exists but cannot be read (a folder, a device, a named pipe,
    // no permission): it gives no entries, for this reason.
    void load_file_unreadable(const QString &file, const QString &reason);
    // With the entries of the files before it, the file (of `size` bytes)
    // holds more than entry_limit() (`limit`): none of its entries is read.
    void load_file_too_many_entries(const QString &file, qint64 size, int limit);

private:
    // A line longer than a piece, while it is read.
    struct long_line
    {
        qint64 offset = 0;            // where `carry` begins in the line
        qint64 leading = -1;          // white space before the trimmed line; -1: none but white space so far
        qint64 last_number_end = 0;
        QString head;                 // the trimmed line's first line_limit characters
        bool head_done = false;
        QString carry;                // the line's last token, with the white space after it
        bool letter = false;
        bool unreadable = false;
        QList<int> entries;           // as a number line, as many as the read has room for
        bool beyond_room = false;     // it holds more
        QList<int> illegal;
        int warnings_00 = 0;
    };

    enum class line_kind { other, hand_change, numbers };

    // False when the reading ended at a line without numbers (m_line_number).
    bool read_lines(text_file::line_reader &lines, QList<int> &entries);
    void read_line(QStringView line, QList<int> &entries);
    // A trimmed line by its start and whether it holds a letter; a text line
    // (its info line, a block header) is taken care of here.
    line_kind settle_line(QStringView line, bool has_letter);
    // Whether a line is a row of a year statistic block.
    bool in_year_row() const;
    void read_number_line(QStringView line, QList<int> &entries, bool year_row);
    bool read_long_line_piece(QStringView piece, bool last);
    bool read_long_line_tokens(QStringView text, qint64 offset);
    void end_long_line(QList<int> &entries);
    // Adds an entry while the read has room for it.
    void add(QList<int> &entries, int entry);
    void read_block_header(QStringView line);
    QDate header_date(QStringView line);
    QDate date_from_names(QStringView day_name, int day, QStringView month_name, int year);
    void let_events_run();

    const QString m_sign;
    numberStorage::load_file_state_type m_start;
    std::mt19937 &m_random;
    const setting *m_settings;
    QString m_file;                 // the file being read and its line, for reports
    int m_line_number = 0;
    int m_read_mode = numberStorage::READ_COUNT;
    QDate m_from_date;
    QString m_info_line;
    bool m_skip_block = false;
    bool m_in_dated_block = false;   // history mode: a block header was met in this file
    int m_room = 0;                  // entries the file being read may add
    int m_long_room = 0;             // of them, the long line being read
    bool m_full = false;             // it holds more
    QElapsedTimer m_since_events;
    const int m_line_limit;
    long_line m_long;
    bool m_in_long_line = false;
};

#endif // LOAD_FILE_READER_H
