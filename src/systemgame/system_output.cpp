#include "systemgame/system_output.h"

#include <QDir>
#include <QFileInfo>

#include "app/setting.h"
#include "platform/regular_file.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "game/players_control.h"

namespace {

constexpr int number_width = 3;
constexpr int value_width = 12;
constexpr int text_column = 41;   // where the path of a load file begins
constexpr int rule_width = 39;

} // namespace

system_output::system_output(general_player::player_names player_, QObject *parent)
    : QObject(parent)
    , settings(Singleton<setting>::instance())
    , players(Singleton<players_control>::instance())
    , numbers(Singleton<numberStorage>::instance())
    , player(player_)
{
}

system_output::~system_output()
{
    close_file();
}

void system_output::report(const QString &text)
{
    failed = true;
    emit output_failed(int(player), text);
}

bool system_output::open_file()
{
    if (!players->get_system_output_active(player))
        return false;
    // A second open on an open file would fail and lose every later line.
    close_file();
    failed = false;
    protocol_path = settings->get_user_out_file(player);
    if (!protocol_path.isEmpty())
        QDir().mkpath(QFileInfo(protocol_path).absolutePath());
    stream.setFileName(protocol_path);
    // Only a regular file: a named pipe would hold the window until
    // something reads it.
    QString reason;
    bool made = false;
    if (!text_file::open_append(stream, &reason, &made)) {
        report(tr("Die Protokolldatei %1 kann nicht geöffnet werden.\n%2")
                   .arg(QDir::toNativeSeparators(protocol_path), reason));
        return false;
    }
    if (!made)
        write_line(QString());
    write_header();
    return !failed;
}

void system_output::write_header()
{
    if (!stream.isOpen())
        return;
    const QLatin1Char fill(column_fill);
    write_line(QStringLiteral("GZ").rightJustified(number_width, fill)
               + tr("Gew/Ver").rightJustified(value_width, fill) + tr("Gesetzt").rightJustified(value_width, fill)
               + tr("Guthaben").rightJustified(value_width, fill) + QStringLiteral("    ")
               + settings->get_user_sys_file(player));
    write_line(QString(rule_width, QLatin1Char('-')) + QStringLiteral("  "));
}

void system_output::close_file()
{
    if (!stream.isOpen())
        return;
    if (!stream.flush() && !failed)
        report(tr("In die Protokolldatei %1 kann nicht geschrieben werden.\n%2")
                   .arg(QDir::toNativeSeparators(protocol_path), text_file::system_reason(stream.errorString())));
    stream.close();
}

void system_output::set_marker(bool manual)
{
    hand_marker = manual;
}

void system_output::write_line(const QString &line)
{
    if (!stream.isOpen() || failed)
        return;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (stream.write(bytes) != bytes.size() || !stream.flush())
        report(tr("In die Protokolldatei %1 kann nicht geschrieben werden.\n%2")
                   .arg(QDir::toNativeSeparators(protocol_path), text_file::system_reason(stream.errorString())));
}

void system_output::write_coup(const player_statistic_info &record)
{
    // The store answers a start credit too: that adds no coup.
    if (record.coups <= 0 || record.coups == last_coups)
        return;
    const QList<int> last = numbers->get_last_numbers(1, true, false);
    if (last.isEmpty() || last.first() < 0)
        return;
    last_coups = record.coups;

    const QLatin1Char fill(column_fill);
    QString number = QStringLiteral("%1").arg(last.first(), 2, 10, QLatin1Char('0'));
    if (hand_marker)
        number += QLatin1Char('*');
    hand_marker = false;

    const numberStorage::current_load_file_info_type info = numbers->get_current_load_file_info();
    const QString indent(text_column, fill);
    if (info.played_coups == 0 || !numbers->get_load_file_state().loadfile_activ) {
        // The store reads the next load file as soon as the last number of
        // a file is taken: a file that has given no number yet did not give
        // this coup, which belongs to the file before or to no file. Once
        // load-file play has ended, the description still names the file
        // read last, but the wheel gives the coups.
        line_suffix.clear();
    } else if (info.file_name.isEmpty()) {
        if (!current_load_file.isEmpty())
            write_line(indent + tr("Ende ") + current_load_file);
        current_load_file.clear();
        line_suffix.clear();
    } else if (info.file_name == current_load_file) {
        line_suffix.clear();
    } else {
        if (!current_load_file.isEmpty())
            write_line(indent + tr("Ende ") + current_load_file);
        current_load_file = info.file_name;
        line_suffix = info.file_name;
        if (!info.info_line.isEmpty())
            write_line(indent + info.info_line);
    }

    write_line(number.rightJustified(number_width, fill)
               + QString::number(record.last_balance).rightJustified(value_width, fill)
               + QString::number(record.last_stake).rightJustified(value_width, fill)
               + QString::number(record.last_credit).rightJustified(value_width, fill) + QStringLiteral("  ")
               + line_suffix);
}
