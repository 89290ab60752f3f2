/*
 * Supplies the next coup number and keeps the permanence of the run, newest first. get_next_number
 * picks its source by mode: a random draw, the queue of the front load file, a constant 0, or the
 * numbers the user picked. In load-file play the file list sits in m_state. start_front_file reads
 * its first entry into m_file_numbers, next_file_number hands those out, and finish_front_file
 * drops the played file and starts the next one. When no file is left, or a file yields nothing,
 * finish_front_file emits last_number_from_file_loaded. Every replacement of the play state bumps
 * m_play_generation, and a read that was overtaken while the event loop ran is then dropped.
 */
#include "coups/numberstorage.h"

#include <QVector>

#include <algorithm>
#include <array>

#include "app/setting.h"
#include "coups/load_file_reader.h"
#include "platform/clock.h"

namespace {

// Eight words from random_device are spread by seed_seq over the generator's whole state, rather
// than a single 32-bit value.
std::mt19937 seeded_generator()
{
    std::random_device device;
    std::array<std::uint32_t, 8> words;
    for (auto &w : words)
        w = device();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937(seed);
}

} // namespace

bool numberStorage::is_coup_number(int number)
{
    // 37 stands for "00". Anything else, -1 and 38 to 98 included, is refused, so add_number drops
    // it.
    return (number >= 0 && number <= double_zero) || number == hand_change;
}

QStringList numberStorage::empty_load_files()
{
    // load_file_slots default-constructed strings, one per slot.
    return QVector<QString>(load_file_slots).toList();
}

numberStorage::numberStorage(QObject *parent)
    : QObject(parent)
    , m_settings(Singleton<setting>::instance())
    , m_generator(seeded_generator())
{
}

numberStorage::~numberStorage() = default;

void numberStorage::restore_mode()
{
    m_mode = m_saved_mode;
    m_user_selection.clear();
}

int numberStorage::get_next_number()
{
    switch (m_mode) {
    case MODE_RANDOM:
        return random_number();
    case MODE_LOAD_FILES:
        return next_file_number();
    case MODE_ZERO:
        return 0;
    // Picked numbers go out first to last. After the last one the saved mode takes over for the
    // next call. An empty selection yields no_number and leaves the mode as it is.
    case MODE_USER_SELECTION: {
        if (m_user_selection.isEmpty())
            return no_number;
        const int number = m_user_selection.takeFirst();
        if (m_user_selection.isEmpty())
            m_mode = m_saved_mode;
        return number;
    }
    default:
        return no_number;
    }
}

int numberStorage::random_number()
{
    // Table form 0 draws 0 to 36; any other form also draws 37 ("00").
    const int highest = m_settings->get_table_form() != 0 ? double_zero : 36;
    return std::uniform_int_distribution<int>(0, highest)(m_generator);
}

void numberStorage::add_number(int number)
{
    if (is_coup_number(number))
        m_permanence.prepend(number);
}

QList<int> numberStorage::get_last_numbers(int count, bool with_zero, bool with_hand_change) const
{
    QList<int> result;
    if (m_permanence.isEmpty())
        return result;
    // Gathered newest first and turned round: the system games ask on every coup.
    result.reserve(qBound(0, count, m_permanence.size() + 1));
    // Walks from newest to oldest, keeping at most count entries. Example: permanence [5, 99, 0,
    // 12], count 3, neither flag set: 99 and 0 are skipped and 5, 12 kept; padding gives [5, 12,
    // -1], and the reversal gives [-1, 12, 5].
    for (const int number : m_permanence) {
        if (result.size() >= count)
            break;
        if (number == hand_change && !with_hand_change)
            continue;
        if ((number == 0 || number == double_zero) && !with_zero)
            continue;
        result.append(number);
    }
    while (result.size() < count)
        result.append(no_number);
    std::reverse(result.begin(), result.end());
    return result;
}

void numberStorage::set_user_selection(QList<int> numbers)
{
    // Only the first call saves the mode. A second call during a selection keeps the original mode
    // instead of saving MODE_USER_SELECTION.
    if (m_mode != MODE_USER_SELECTION)
        m_saved_mode = m_mode;
    m_mode = MODE_USER_SELECTION;
    m_user_selection = numbers;
}

QString numberStorage::get_user_selection_text() const
{
    QStringList parts;
    for (const int number : m_user_selection) {
        if (number == double_zero)
            parts.append(QStringLiteral("00"));
        else if (number == hand_change)
            parts.append(QStringLiteral("--"));
        else
            parts.append(QString::number(number));
    }
    // For example [37, 99, 5] gives "00 , -- , 5".
    return parts.join(QStringLiteral(" , "));
}

void numberStorage::set_load_file_state(load_file_state_type state)
{
    // A read still running for the previous state finds the counter moved and drops its numbers.
    ++m_play_generation;
    m_state = state;
    m_file_numbers.clear();
    m_first_number_pending = false;
    // An inactive state falls back to random draws.
    if (!m_state.loadfile_activ) {
        m_mode = MODE_RANDOM;
        return;
    }
    m_mode = MODE_LOAD_FILES;
    // A main file that gives nothing (gone since it was chosen, or a fixed
    // start beyond its end) ends load-file play at once.
    if (m_state.loadfiles.isEmpty() || start_front_file() == file_start::no_entries)
        emit last_number_from_file_loaded();
}

void numberStorage::continue_load_file_state(load_file_state_type state)
{
    // Play continues only when it is active now and the new state is active and starts with the
    // same file. m_file_numbers and the generation stay untouched, so that file goes on from where
    // it is.
    const bool playing = m_state.loadfile_activ && !m_state.loadfiles.isEmpty();
    if (!playing || !state.loadfile_activ || state.loadfiles.isEmpty()
        || state.loadfiles.first() != m_state.loadfiles.first()) {
        set_load_file_state(state);
        return;
    }
    m_state = state;
}

void numberStorage::reset_load_file_state()
{
    // Like set_load_file_state for an inactive state, but emits nothing.
    ++m_play_generation;
    m_state = load_file_state_type();
    m_file_numbers.clear();
    m_first_number_pending = false;
    m_mode = MODE_RANDOM;
}

int numberStorage::count_remaining_load_files() const
{
    // Gives 0 outside load-file mode, even when files are listed.
    return m_mode == MODE_LOAD_FILES ? m_state.loadfiles.size() : 0;
}

void numberStorage::load_next_file()
{
    // Emptying the queue drops the rest of the current file before the next one is started.
    m_file_numbers.clear();
    finish_front_file();
}

int numberStorage::count_load_file_coups(QString file)
{
    // An empty slot counts 0 without being read.
    if (file.isEmpty())
        return 0;
    QList<int> numbers;
    // Only the count is used; the numbers read are thrown away.
    return read_load_files(QStringList(file), numbers, READ_COUNT, corvane_clock::today()).coups;
}

QString numberStorage::hand_change_sign() const
{
    // Index 1 gives "--", every other index gives "-".
    return m_settings->get_hand_change_sign_index() == 1 ? QStringLiteral("--") : QStringLiteral("-");
}

numberStorage::current_load_file_info_type numberStorage::read_load_files(QStringList files, QList<int> &numbers,
                                                                          int read_mode, QDate from_date)
{
    // A new reader on each call, given the current state and the shared generator. Its warnings
    // are passed on as this object's signals.
    load_file_reader reader(hand_change_sign(), m_state, m_generator);
    connect(&reader, &load_file_reader::load_file_warning_00_on_franz_table, this,
            &numberStorage::load_file_warning_00_on_franz_table);
    connect(&reader, &load_file_reader::load_file_illegal_number_found, this,
            &numberStorage::load_file_illegal_number_found);
    connect(&reader, &load_file_reader::load_file_unreadable_header, this,
            &numberStorage::load_file_unreadable_header);
    connect(&reader, &load_file_reader::load_file_line_without_numbers, this,
            &numberStorage::load_file_line_without_numbers);
    connect(&reader, &load_file_reader::load_file_unreadable, this, &numberStorage::load_file_unreadable);
    connect(&reader, &load_file_reader::load_file_too_many_entries, this,
            &numberStorage::load_file_too_many_entries);
    return reader.read(files, numbers, read_mode, from_date);
}

group_loadfile_info numberStorage::read_collective_load_file(QString path)
{
    return collective_load_file::read(path);
}

int numberStorage::next_file_number()
{
    if (m_file_numbers.isEmpty())
        return no_number;
    const int number = m_file_numbers.takeFirst();
    // Set only when finish_front_file started a follow file, so only the first number of a follow
    // file announces it; the main file's first number does not.
    if (m_first_number_pending) {
        m_first_number_pending = false;
        emit next_load_file_is_loaded(true);
    }
    ++m_current_info.played_coups;
    // Taking a file's last number starts the next file at once, so the following call finds its
    // numbers.
    if (m_file_numbers.isEmpty())
        finish_front_file();
    return number;
}

numberStorage::file_start numberStorage::start_front_file()
{
    // If set_load_file_state or reset_load_file_state ran while the read let the event loop run,
    // the counter has moved on and this read's result is not used. Callers make sure the list is
    // not empty.
    const quint64 generation = ++m_play_generation;
    QList<int> entries;
    const current_load_file_info_type info =
        read_load_files(QStringList(m_state.loadfiles.first()), entries, READ_PLAY, corvane_clock::today());
    if (generation != m_play_generation)
        return file_start::superseded;
    m_file_numbers = entries;
    // An empty slot ends load-file play: the description keeps naming the
    // file read last, whose coups may still be booked.
    if (!m_state.loadfiles.first().isEmpty())
        m_current_info = info;
    return entries.isEmpty() ? file_start::no_entries : file_start::has_entries;
}

void numberStorage::finish_front_file()
{
    // The front of the list is always the file being played, so the played file comes off here.
    if (!m_state.loadfiles.isEmpty())
        m_state.loadfiles.removeFirst();
    if (m_state.loadfiles.isEmpty()) {
        emit last_number_from_file_loaded();
        return;
    }
    // Superseded: the newer state has already set itself up. No entries: play ends here, even when
    // later slots hold files.
    switch (start_front_file()) {
    case file_start::superseded:
        return;
    case file_start::no_entries:
        emit last_number_from_file_loaded();
        return;
    case file_start::has_entries:
        m_first_number_pending = true;
        return;
    }
}
