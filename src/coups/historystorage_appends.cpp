#include "coups/historystorage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include "app/setting.h"
#include "coups/run_recovery.h"
#include "platform/file_lock.h"
#include "platform/regular_file.h"
#include "platform/user_dialogs.h"
#include "platform/whole_file_read.h"
#include "platform/year_file_append.h"

// Every append to a year file is made under the lock of the working folder,
// with the runs waiting for that file in the recovery files: a start, a Stop
// and the program's end each keep, append and take out their runs while no
// other instance does, and a year file that ends with a beginning of a
// waiting run, left by a process that died, has it cut off before anything
// more is appended. So each run is in its year file once, whatever two
// instances do at the same moment.

namespace {

using pending_run = run_recovery::pending_run;

// Advice on a line of its own below a message; nothing when there is none.
QString advice_line(const QString &advice)
{
    return advice.isEmpty() ? QString() : QLatin1Char('\n') + advice;
}

// A run waiting in the recovery file at `place`.
struct waiting_run
{
    QString place;
    pending_run run;
};

bool same_run(const pending_run &a, const pending_run &b)
{
    return a.year_file == b.year_file && a.block == b.block;
}

// Adds `run` unless the list holds it already: the same run in two recovery
// files, or twice in one (a process that died while it moved it), is one.
void add_once(QList<waiting_run> *runs, const QString &place, const pending_run &run)
{
    if (std::none_of(runs->cbegin(), runs->cend(), [&run](const waiting_run &held) { return same_run(held.run, run); }))
        runs->append({place, run});
}

QStringList blocks_of(const QList<waiting_run> &runs)
{
    QStringList blocks;
    for (const waiting_run &waiting : runs)
        blocks.append(waiting.run.block);
    return blocks;
}

// The runs waiting for `year_file` in every recovery file, oldest first,
// that can be taken out of it once appended.
QList<waiting_run> waiting_for(const QString &year_file)
{
    QList<waiting_run> waiting;
    for (const QString &place : run_recovery::places()) {
        QList<pending_run> runs;
        if (!QFileInfo::exists(place) || !run_recovery::read(place, &runs)
            || !run_recovery::can_take_out(place, runs, nullptr))
            continue;
        for (const pending_run &run : qAsConst(runs)) {
            if (run.appendable() && run.year_file == year_file)
                add_once(&waiting, place, run);
        }
    }
    return waiting;
}

// Takes appended runs out of the recovery files they waited in. One that
// stays (the file could not be changed) is found at its year file's end by
// the next append, which appends it no second time.
void drop_appended(const QList<waiting_run> &runs)
{
    QStringList places;
    QHash<QString, QList<pending_run>> by_place;
    for (const waiting_run &waiting : runs) {
        if (!by_place.contains(waiting.place))
            places.append(waiting.place);
        by_place[waiting.place].append(waiting.run);
    }
    for (const QString &place : qAsConst(places))
        run_recovery::drop(place, by_place.value(place));
}

} // namespace

QString historystorage::lasting_cause_advice(text_file::refusal kind, const QString &path)
{
    switch (kind) {
    case text_file::refusal::not_regular:
        return tr("Solange an der Stelle von \"%1\" keine gewöhnliche Datei steht (sondern ein Ordner, eine Pipe "
                  "oder ein Gerät), gelingt das nie: Benennen Sie es um oder entfernen Sie es.")
            .arg(QDir::toNativeSeparators(path));
    case text_file::refusal::too_large:
        return tr("Eine so große Sicherungsdatei liest Corvane nicht, auch bei keinem späteren Start. Teilen Sie "
                  "\"%1\" vor den Zeilen, die mit \"@@ \" beginnen, in Teile unter %2 MiB und legen Sie die Teile "
                  "nacheinander unter ihrem Namen in den Ordner: Jeder Programmstart hängt einen Teil an.")
            .arg(QDir::toNativeSeparators(path), QString::number(text_file::whole_file_limit / (1024 * 1024)));
    case text_file::refusal::none:
    case text_file::refusal::cannot_open:
    case text_file::refusal::no_room:
        break;
    }
    return QString();
}

bool historystorage::append_kept(const QString &name, const QString &block, QString *error, text_file::refusal *why,
                                 QString *kept_in, QString *keep_error)
{
    const pending_run run{QFileInfo(name).absoluteFilePath(), block, QString()};
    text_file::refusal kind = text_file::refusal::none;
    const auto done = [&](bool appended) {
        if (why)
            *why = kind;
        return appended;
    };
    const text_file::folder_lock lock(QFileInfo(run.year_file).absolutePath());
    if (!lock.held()) {
        if (error)
            *error = text_file::lock_held_text();
        kind = text_file::refusal::cannot_open;
        // Another instance appends from the working folder meanwhile; the
        // application data folder takes the run at the end, for the next start.
        QString where;
        if (kept_in && run_recovery::keep(run, &where, keep_error, false))
            *kept_in = where;
        return done(false);
    }
    const QList<waiting_run> waiting = waiting_for(run.year_file);
    QString where;
    bool kept = run_recovery::keep(run, &where, keep_error);
    bool appended = append_block(name, block, error, &kind, blocks_of(waiting));
    if (!appended && kept && kind == text_file::refusal::no_room
        && run_recovery::drop(where, {run}) != run_recovery::left::unchanged) {
        // The copy took the room the run needs: the run goes without it.
        kept = false;
        appended = append_block(name, block, error, &kind, blocks_of(waiting));
        if (!appended && kept_in)
            kept = run_recovery::keep(run, &where, keep_error);
    }
    if (appended) {
        QList<waiting_run> taken = waiting;
        if (kept)
            taken.append({where, run});
        drop_appended(taken);
    } else if (kept && !kept_in) {
        run_recovery::drop(where, {run});
    } else if (kept) {
        *kept_in = where;
    }
    return done(appended);
}

bool historystorage::write_year_statistic()
{
    if (!m_settings->get_year_statistic() || m_run.numbers.isEmpty())
        return true;
    const QString name = year_file_name(m_run.start_time.date().year());
    QString error;
    text_file::refusal why = text_file::refusal::none;
    if (!append_kept(name, format_run_block(), &error, &why)) {
        const QString advice = lasting_cause_advice(why, name);
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                              "Die Würfe des Laufs bleiben erhalten und werden beim nächsten Start oder beim "
                              "Beenden erneut geschrieben.")
                                   .arg(name, error)
                               + advice_line(advice));
        return false;
    }
    clear_run();
    return true;
}

void historystorage::save_run_at_exit()
{
    if (!m_settings->get_year_statistic() || m_run.numbers.isEmpty())
        return;
    const QString name = year_file_name(m_run.start_time.date().year());
    QString error;
    text_file::refusal why = text_file::refusal::none;
    QString where;
    QString keep_error;
    if (append_kept(name, format_run_block(), &error, &why, &where, &keep_error)) {
        clear_run();
        return;
    }
    if (!where.isEmpty()) {
        const QString advice = lasting_cause_advice(why, name);
        if (advice.isEmpty())
            user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                               tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                                  "Er wurde vollständig in \"%3\" gesichert und wird beim nächsten Programmstart "
                                  "angehängt.")
                                   .arg(name, error, QDir::toNativeSeparators(where)));
        else
            user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                               tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                                  "Er wurde vollständig in \"%3\" gesichert.\n%4\nDanach hängt ihn der nächste "
                                  "Programmstart an.")
                                   .arg(name, error, QDir::toNativeSeparators(where), advice));
        clear_run();
        return;
    }
    user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                       tr("Der Lauf konnte nicht an die Jahresstatistik \"%1\" angehängt werden.\n%2\n"
                          "Auch eine Sicherung war nicht möglich.\n%3\nDie %4 Coups des Laufs gehen verloren.")
                           .arg(name, error, keep_error, QString::number(m_run.coups)));
}

void historystorage::append_recovered_runs()
{
    for (const QString &place : run_recovery::places())
        run_recovery::remove_unfinished(place);
    QStringList present;
    for (const QString &place : run_recovery::places()) {
        if (QFileInfo::exists(place))
            present.append(place);
    }
    if (present.isEmpty())
        return;
    const text_file::folder_lock lock(QDir::currentPath());

    // What each recovery file holds, and what the user is told of it.
    struct place_state
    {
        QString path;
        QList<pending_run> runs;
        bool changed = false;      // its runs are appended, and it is rewritten
        QStringList problems;
        bool passing = false;      // a later start may append what is left without the user's help
    };
    QList<place_state> states;
    for (const QString &place : qAsConst(present)) {
        place_state state{place, {}, false, {}, false};
        QString error;
        text_file::refusal why = text_file::refusal::none;
        if (!lock.held()) {
            state.passing = true;
            state.problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(place), text_file::lock_held_text()));
        } else if (!run_recovery::read(place, &state.runs, &error, &why)) {
            const QString advice = lasting_cause_advice(why, place);
            state.passing = advice.isEmpty();
            state.problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(place), error)
                                  + advice_line(advice));
        } else {
            bool foreign = false;
            for (const pending_run &run : qAsConst(state.runs)) {
                if (run.appendable())
                    continue;
                foreign = true;
                state.problems.append(tr("%1: kein Lauf für eine Jahresstatistik dieses Arbeitsordners")
                                          .arg(run.record.section(QLatin1Char('\n'), 0, 0).left(200)));
            }
            if (foreign)
                state.problems.append(tr("Solche Einträge hängt Corvane nie an: Entfernen Sie sie aus der Datei, "
                                         "sobald Sie sie nicht mehr brauchen."));
            const bool has_runs = std::any_of(state.runs.cbegin(), state.runs.cend(),
                                              [](const pending_run &run) { return run.appendable(); });
            state.changed = !has_runs || run_recovery::can_take_out(place, state.runs, &error);
            if (!state.changed)
                state.problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(place), error)
                                      + advice_line(tr("Sobald Corvane in den Ordner schreiben kann, hängt ein "
                                                       "Programmstart die Läufe an.")));
        }
        states.append(state);
    }

    // The runs for each year file, from every recovery file, each once and
    // in their order, with one append a year file.
    QStringList year_files;
    QHash<QString, QList<waiting_run>> for_file;
    for (const place_state &state : qAsConst(states)) {
        for (const pending_run &run : state.runs) {
            if (!state.changed || !run.appendable())
                continue;
            if (!for_file.contains(run.year_file))
                year_files.append(run.year_file);
            add_once(&for_file[run.year_file], state.path, run);
        }
    }
    QHash<QString, QString> failures;   // year file: what the user is told
    QHash<QString, bool> failure_passes;
    for (const QString &year_file : qAsConst(year_files)) {
        QString error;
        text_file::refusal why = text_file::refusal::none;
        if (append_block(year_file, QString(), &error, &why, blocks_of(for_file.value(year_file))))
            continue;
        const QString advice = lasting_cause_advice(why, year_file);
        failures.insert(year_file, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(year_file), error)
                                       + advice_line(advice));
        failure_passes.insert(year_file, advice.isEmpty());
    }

    for (place_state &state : states) {
        if (state.changed) {
            QList<pending_run> left;
            QStringList failed;
            bool appended = false;
            for (const pending_run &run : qAsConst(state.runs)) {
                if (run.appendable() && !failures.contains(run.year_file)) {
                    appended = true;
                    continue;
                }
                left.append(run);
                if (run.appendable() && !failed.contains(run.year_file))
                    failed.append(run.year_file);
            }
            for (const QString &year_file : qAsConst(failed)) {
                state.problems.append(failures.value(year_file));
                state.passing = state.passing || failure_passes.value(year_file);
            }
            QString error;
            const run_recovery::left outcome = run_recovery::rewrite(state.path, left, &error);
            const QString place = QDir::toNativeSeparators(state.path);
            if (outcome == run_recovery::left::emptied && appended) {
                user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                                   tr("Die gesicherten Läufe aus \"%1\" sind an die Jahresstatistik angehängt. Die "
                                      "Datei selbst konnte nicht entfernt werden:\n%2\nSie wurde geleert, sodass kein "
                                      "Lauf daraus ein zweites Mal angehängt wird; Sie können sie entfernen.")
                                       .arg(place, error));
                continue;
            }
            if (outcome == run_recovery::left::unchanged && state.problems.isEmpty() && appended) {
                user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                                   tr("Die gesicherten Läufe aus \"%1\" sind an die Jahresstatistik angehängt, aber "
                                      "die Datei konnte nicht geändert werden:\n%2\nDer nächste Programmstart "
                                      "findet die Läufe am Ende ihrer Jahresstatistik und hängt sie kein zweites Mal "
                                      "an.")
                                       .arg(place, error));
                continue;
            }
            if (outcome == run_recovery::left::unchanged) {
                state.passing = true;
                state.problems.append(QStringLiteral("%1: %2").arg(place, error));
            }
        }
        if (state.problems.isEmpty())
            continue;
        // No promise of a later append where only the user can clear the way.
        const QString text = state.passing
            ? tr("Gesicherte Läufe aus \"%1\" konnten nicht an die Jahresstatistik angehängt werden:\n%2\nSie "
                 "bleiben dort erhalten; Läufe für eine Jahresstatistik dieses Arbeitsordners werden beim "
                 "nächsten Programmstart erneut angehängt.")
            : tr("Gesicherte Läufe aus \"%1\" konnten nicht an die Jahresstatistik angehängt werden:\n%2\nSie "
                 "bleiben dort erhalten.");
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           text.arg(QDir::toNativeSeparators(state.path), state.problems.join(QLatin1Char('\n'))));
    }
}

bool historystorage::append_block(const QString &name, const QString &block, QString *error, text_file::refusal *why,
                                  const QStringList &resumed)
{
    return text_file::append_lines(name, block, error, why, resumed);
}
