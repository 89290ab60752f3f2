#include "coups/historystorage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopedPointer>

#include <algorithm>

#include "app/setting.h"
#include "coups/run_recovery.h"
#include "platform/file_lock.h"
#include "platform/regular_file.h"
#include "platform/user_dialogs.h"
#include "platform/whole_file_read.h"
#include "platform/whole_file_write.h"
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

// How long the program's end waits for the working folder's lock before a
// run that no other place can take is lost: the window is gone by then.
constexpr int end_lock_wait_ms = 15000;

// Advice on a line of its own below a message; nothing when there is none.
QString advice_line(const QString &advice)
{
    return advice.isEmpty() ? QString() : QLatin1Char('\n') + advice;
}

// A recovery file as read under the working folder's lock.
struct recovery_place
{
    QString path;
    QList<pending_run> records;
    bool read = false;
    QString error;                                       // why it was not read, or its runs cannot be taken out
    text_file::refusal why = text_file::refusal::none;   // the kind of a read's failure
    bool takes_out = false;                              // its runs can be taken out once appended
};

QList<recovery_place> read_places()
{
    QList<recovery_place> places;
    for (const QString &path : run_recovery::places()) {
        if (!QFileInfo::exists(path))
            continue;
        recovery_place place;
        place.path = path;
        place.read = run_recovery::read(path, &place.records, &place.error, &place.why);
        const bool has_runs = std::any_of(place.records.cbegin(), place.records.cend(),
                                          [](const pending_run &run) { return run.appendable(); });
        place.takes_out = place.read && (!has_runs || run_recovery::can_take_out(path, place.records, &place.error));
        places.append(place);
    }
    return places;
}

// A run waiting in the recovery file at `place`.
struct waiting_run
{
    QString place;
    pending_run run;
};

// What an append to one year file takes from the recovery files.
struct year_file_runs
{
    QStringList blocks;          // the runs to append first, each once (it may wait in two files), oldest first
    QList<waiting_run> taken;    // every copy of them, in that order
    QStringList held_back;       // runs that wait where they cannot be taken out: not appended now
};

year_file_runs runs_for(const QList<recovery_place> &places, const QString &year_file)
{
    year_file_runs runs;
    QList<waiting_run> copies;
    for (const recovery_place &place : places) {
        for (const pending_run &run : place.records) {
            if (!place.read || !run.appendable() || run.year_file != year_file)
                continue;
            QStringList &list = place.takes_out ? runs.blocks : runs.held_back;
            if (!list.contains(run.block))
                list.append(run.block);
            if (place.takes_out)
                copies.append({place.path, run});
        }
    }
    // A run with a copy that cannot be taken out waits with it.
    for (const QString &block : qAsConst(runs.held_back))
        runs.blocks.removeAll(block);
    for (const QString &block : qAsConst(runs.blocks)) {
        for (const waiting_run &copy : qAsConst(copies)) {
            if (copy.run.block == block)
                runs.taken.append(copy);
        }
    }
    return runs;
}

// What became of a recovery file that runs were taken out of: the worst
// of its drops.
struct drop_outcome
{
    run_recovery::left left = run_recovery::left::as_asked;
    QString error;
};

// Takes appended runs out of the recovery files they waited in, in the order
// they were appended: whatever ends the program meanwhile, the copies left
// are of the last blocks of their year file, which the next append finds
// there and appends no second time.
void drop_in_order(const QList<waiting_run> &runs, QHash<QString, drop_outcome> *outcomes = nullptr)
{
    for (int first = 0; first < runs.size();) {
        QList<pending_run> same_place;
        int next = first;
        while (next < runs.size() && runs.at(next).place == runs.at(first).place)
            same_place.append(runs.at(next++).run);
        QString error;
        const run_recovery::left left = run_recovery::drop(runs.at(first).place, same_place, &error);
        if (outcomes) {
            drop_outcome &outcome = (*outcomes)[runs.at(first).place];
            if (int(left) > int(outcome.left))
                outcome = {left, error};
        }
        first = next;
    }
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
    const QString folder = QFileInfo(run.year_file).absolutePath();
    QScopedPointer<text_file::folder_lock> lock(new text_file::folder_lock(folder));
    int waited_ms = text_file::lock_wait_ms;
    QString where;
    if (!lock->held() && kept_in) {
        // At the end the run is kept where no instance appends from
        // meanwhile, the application data folder, for the next start; where
        // that cannot take it, the end waits longer rather than lose it.
        if (run_recovery::keep(run, &where, keep_error, false)) {
            *kept_in = where;
        } else {
            lock.reset(new text_file::folder_lock(folder, end_lock_wait_ms));
            waited_ms += end_lock_wait_ms;
        }
    }
    if (!lock->held() || !where.isEmpty()) {
        if (error)
            *error = text_file::lock_held_text(waited_ms);
        kind = text_file::refusal::cannot_open;
        return done(false);
    }
    const year_file_runs waiting = runs_for(read_places(), run.year_file);
    bool kept = run_recovery::keep(run, &where, keep_error);
    bool appended = append_block(name, block, error, &kind, waiting.blocks, waiting.held_back);
    if (!appended && kept && kind == text_file::refusal::no_room
        && run_recovery::drop(where, {run}) != run_recovery::left::unchanged) {
        // The copy took the room the run needs: the run goes without it.
        kept = false;
        appended = append_block(name, block, error, &kind, waiting.blocks, waiting.held_back);
        if (!appended && kept_in)
            kept = run_recovery::keep(run, &where, keep_error);
    }
    if (appended) {
        QList<waiting_run> taken = waiting.taken;
        if (kept)
            taken.append({where, run});
        drop_in_order(taken);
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
    const QStringList paths = run_recovery::places();
    // What a process killed in a whole write left: of a recovery file, and
    // in the working folder (the first place) of a year file rewritten into
    // UTF-8.
    for (const QString &place : paths) {
        const QFileInfo file(place);
        const bool working_folder = place == paths.constFirst();
        text_file::remove_unfinished(file.absolutePath(), [&](const QString &name) {
            return name == file.fileName() || (working_folder && year_of_file_name(name) != 0);
        });
    }
    if (std::none_of(paths.cbegin(), paths.cend(), [](const QString &place) { return QFileInfo::exists(place); }))
        return;
    // Shown once the lock is let go: an instance that stops meanwhile must
    // not wait for the user to close a box.
    QStringList boxes;
    {
        const text_file::folder_lock lock(QDir::currentPath());
        QList<recovery_place> places;
        if (lock.held()) {
            places = read_places();
        } else {
            for (const QString &path : paths) {
                if (QFileInfo::exists(path))
                    places.append({path, {}, false, text_file::lock_held_text(), text_file::refusal::none, false});
            }
        }

        // One append a year file, with every run waiting for it.
        QStringList year_files;
        for (const recovery_place &place : qAsConst(places)) {
            for (const pending_run &run : place.records) {
                if (place.takes_out && run.appendable() && !year_files.contains(run.year_file))
                    year_files.append(run.year_file);
            }
        }
        QHash<QString, QString> failures;   // year file: what the user is told
        QHash<QString, bool> failure_passes;
        QHash<QString, drop_outcome> dropped;
        for (const QString &year_file : qAsConst(year_files)) {
            const year_file_runs runs = runs_for(places, year_file);
            if (runs.blocks.isEmpty())
                continue;
            QString error;
            text_file::refusal why = text_file::refusal::none;
            if (append_block(year_file, QString(), &error, &why, runs.blocks, runs.held_back)) {
                drop_in_order(runs.taken, &dropped);
                continue;
            }
            const QString advice = lasting_cause_advice(why, year_file);
            failures.insert(year_file, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(year_file), error)
                                           + advice_line(advice));
            failure_passes.insert(year_file, advice.isEmpty());
        }

        for (const recovery_place &place : qAsConst(places)) {
            const QString shown = QDir::toNativeSeparators(place.path);
            QStringList problems;
            // Whether a later start may append what is left without the user's help.
            bool passing = false;
            bool appended = false;
            if (!place.read || !lock.held()) {
                const QString advice = lasting_cause_advice(place.why, place.path);
                passing = advice.isEmpty();
                problems.append(QStringLiteral("%1: %2").arg(shown, place.error) + advice_line(advice));
            } else {
                bool foreign = false;
                QStringList failed;
                for (const pending_run &run : place.records) {
                    if (!run.appendable()) {
                        foreign = true;
                        problems.append(tr("%1: kein Lauf für eine Jahresstatistik dieses Arbeitsordners")
                                            .arg(run.record.section(QLatin1Char('\n'), 0, 0).left(200)));
                    } else if (failures.contains(run.year_file)) {
                        if (!failed.contains(run.year_file))
                            failed.append(run.year_file);
                    } else {
                        appended = appended || place.takes_out;
                    }
                }
                if (foreign)
                    problems.append(tr("Solche Einträge hängt Corvane nie an: Entfernen Sie sie aus der Datei, "
                                       "sobald Sie sie nicht mehr brauchen."));
                if (!place.takes_out)
                    problems.append(QStringLiteral("%1: %2").arg(shown, place.error)
                                    + advice_line(tr("Sobald Corvane in den Ordner schreiben kann, hängt ein "
                                                     "Programmstart die Läufe an.")));
                for (const QString &year_file : qAsConst(failed)) {
                    problems.append(failures.value(year_file));
                    passing = passing || failure_passes.value(year_file);
                }
                // What is left is written as this program writes it, and a
                // file of blank lines goes.
                if (place.takes_out && !dropped.contains(place.path)) {
                    QString error;
                    const run_recovery::left left = run_recovery::drop(place.path, {}, &error);
                    if (left != run_recovery::left::as_asked)
                        dropped.insert(place.path, {left, error});
                }
            }
            const drop_outcome outcome = dropped.value(place.path);
            if (outcome.left == run_recovery::left::emptied && appended) {
                boxes.append(tr("Die gesicherten Läufe aus \"%1\" sind an die Jahresstatistik angehängt. Die "
                                "Datei selbst konnte nicht entfernt werden:\n%2\nSie wurde geleert, sodass kein "
                                "Lauf daraus ein zweites Mal angehängt wird; Sie können sie entfernen.")
                                 .arg(shown, outcome.error));
                continue;
            }
            if (outcome.left == run_recovery::left::unchanged && problems.isEmpty() && appended) {
                boxes.append(tr("Die gesicherten Läufe aus \"%1\" sind an die Jahresstatistik angehängt, aber "
                                "die Datei konnte nicht geändert werden:\n%2\nDer nächste Programmstart findet "
                                "die Läufe am Ende ihrer Jahresstatistik und hängt sie kein zweites Mal an.")
                                 .arg(shown, outcome.error));
                continue;
            }
            if (outcome.left == run_recovery::left::unchanged) {
                passing = true;
                problems.append(QStringLiteral("%1: %2").arg(shown, outcome.error));
            }
            if (problems.isEmpty())
                continue;
            // No promise of a later append where only the user can clear the way.
            const QString text = passing
                ? tr("Gesicherte Läufe aus \"%1\" konnten nicht an die Jahresstatistik angehängt werden:\n%2\nSie "
                     "bleiben dort erhalten; Läufe für eine Jahresstatistik dieses Arbeitsordners werden beim "
                     "nächsten Programmstart erneut angehängt.")
                : tr("Gesicherte Läufe aus \"%1\" konnten nicht an die Jahresstatistik angehängt werden:\n%2\nSie "
                     "bleiben dort erhalten.");
            boxes.append(text.arg(shown, problems.join(QLatin1Char('\n'))));
        }
    }
    for (const QString &text : qAsConst(boxes))
        user_dialogs::warn(nullptr, tr("Corvane Warnung"), text);
}

bool historystorage::append_block(const QString &name, const QString &block, QString *error, text_file::refusal *why,
                                  const QStringList &resumed, const QStringList &held_back)
{
    return text_file::append_lines(name, block, error, why, resumed, held_back);
}
