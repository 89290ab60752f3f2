#ifndef NUMBERSTORAGE_H
#define NUMBERSTORAGE_H

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

#include "app/singleton.h"
#include "coups/collective_load_file.h"

class setting;

// The permanence of the current run (newest first) and the source of the
// next number: a random draw, a queue of load files, the constant 0, or
// numbers the user picked. Coup numbers are 0 to 36, 37 for "00", 99 for a
// hand change; -1 means "no number" and never enters the permanence.
//
// Reading a load file lets the event loop run, so any call may arrive while
// a read is under way. Reads keep their state local, and a load-file read
// whose play state was replaced meanwhile (a new load-file state, a reset)
// is dropped, so the newer state wins.
class numberStorage : public QObject
{
    Q_OBJECT

public:
    enum number_mode { MODE_RANDOM = 0, MODE_LOAD_FILES = 1, MODE_ZERO = 2, MODE_USER_SELECTION = 3 };
    enum read_mode { READ_PLAY = 0, READ_HISTORY = 1, READ_COUNT = 2 };

    static constexpr int no_number = -1;
    static constexpr int double_zero = 37;
    static constexpr int hand_change = 99;
    static constexpr int load_file_slots = 9;   // main load file and eight follow files

    static QStringList empty_load_files();   // nine empty names
    static bool is_coup_number(int number);  // 0 to 37 or 99

    // The load-file settings chosen in the load-file dialog.
    struct load_file_state_type
    {
        bool loadfile_activ = false;
        // The files to play in order: main file, follow files 1 to 8 (empty
        // name for an empty slot), or the existing files of a collective
        // file. Finished files are removed from the front while playing.
        QStringList loadfiles = empty_load_files();
        QString group_loadfile;
        int group_file_count = 0;
        int start_modus = 0;            // 0 normal, 1 fixed, 2 random start 1, 3 random start 2
        int fix_start = 0;              // fixed start: coups skipped at the start of each file
        int random_1_begin = 0;
        int random_1_end = 0;
        int random_2_max_attack = 0;    // random start 2: number of segments
        int random_2_length = 0;        // random start 2: coups taken from each segment
        bool break_modus = false;       // pause the game when all files are played
    };

    // One load file as read.
    struct current_load_file_info_type
    {
        QString file_name;    // empty when the file does not exist
        QString info_line;    // the last text line (or line with an unreadable token)
        int coups = 0;        // entries read, hand changes not counted
        int hand_changes = 0;
        int played_coups = 0; // entries handed out from this file, hand changes included
    };

    explicit numberStorage(QObject *parent = nullptr);
    ~numberStorage() override;

    int get_mode() const { return m_mode; }
    void set_mode(const int &mode) { m_mode = mode; }
    void restore_mode();

    int get_next_number();
    int random_number();

    int count_numbers() const { return m_permanence.size(); }
    QList<int> get_numbers() const { return m_permanence; }
    void add_number(int number);
    void clear_numbers() { m_permanence.clear(); }
    // The newest `count` numbers, oldest of them first, padded in front with -1.
    QList<int> get_last_numbers(int count, bool with_zero, bool with_hand_change) const;

    void set_user_selection(QList<int> numbers);
    QString get_user_selection_text() const;

    load_file_state_type get_load_file_state() const { return m_state; }
    void set_load_file_state(load_file_state_type state);
    // Takes new settings while load-file play goes on: when the state's
    // first file is the one being played, it goes on where it is (no coup is
    // played twice) and only the files after it and the start option for
    // them change. Otherwise the same as set_load_file_state.
    void continue_load_file_state(load_file_state_type state);
    void reset_load_file_state();
    current_load_file_info_type get_current_load_file_info() const { return m_current_info; }
    int count_remaining_load_files() const;
    void load_next_file();
    int count_load_file_coups(QString file);

    QString hand_change_sign() const;

    // Reads `files` in order into `numbers` (emptied first); see load_file_reader.
    current_load_file_info_type read_load_files(QStringList files, QList<int> &numbers, int read_mode,
                                                QDate from_date);
    group_loadfile_info read_collective_load_file(QString path);

    // The only way to make the draws and the random start options repeatable.
    void seed_random(std::uint32_t seed) { m_generator.seed(seed); }

signals:
    void last_number_from_file_loaded();
    void load_file_warning_00_on_franz_table(bool);
    void load_file_illegal_number_found(int);
    void load_file_unreadable_header(const QString &file, int line);
    void load_file_line_without_numbers(const QString &file, int line);
    void load_file_unreadable(const QString &file, const QString &reason);
    void load_file_too_many_entries(const QString &file, qint64 size, int limit);
    void next_load_file_is_loaded(bool);

private:
    enum class file_start { superseded, no_entries, has_entries };

    int next_file_number();
    file_start start_front_file();
    void finish_front_file();

    int m_mode = MODE_RANDOM;
    int m_saved_mode = MODE_RANDOM;
    QList<int> m_file_numbers;
    QList<int> m_permanence;
    QList<int> m_user_selection;
    load_file_state_type m_state;
    current_load_file_info_type m_current_info;
    bool m_first_number_pending = false;
    // Bumped whenever the play state is replaced; a read that finds it
    // changed on return was overtaken and is dropped.
    quint64 m_play_generation = 0;
    setting *m_settings;
    std::mt19937 m_generator;
};

#endif // NUMBERSTORAGE_H
