/*
 * Walks one section's statements, refusing STMAX outside quoted text when the caller forbids it.
 * At most once per checker, it shows an information box when an S- bet meets statistics that
 * already hold a coup.
 */
#include "systemgame/system_sektor_check.h"

#include "platform/user_dialogs.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_sektoren.h"

system_sektor_check::system_sektor_check(statistic_data *statistics, QObject *parent)
    : QObject(parent)
    , m_statistics(statistics)
{
}

sys_result_info system_sektor_check::check_section(QList<code_line> *section, bool stmax_forbidden,
                                                   bool statistic_hint)
{
    for (const code_line &statement : qAsConst(*section)) {
        m_statement = statement;
        // The first STMAX found ends the walk with its line; later statements are not looked at.
        if (stmax_forbidden
            && system_sektoren::without_quoted_text(statement.text).contains(QLatin1String("STMAX"), Qt::CaseInsensitive)) {
            m_result.status = 4;
            m_result.message = tr("Bedingung STMAX in falscher Sektion gefunden!");
            m_result.line = statement.line_no;
            m_result.kind = 1;
            m_result.line_text = statement.text;
            return m_result;
        }
        // The S- test runs on the full text, quoted parts included.
        if (statistic_hint && !m_hint_shown && statement.text.contains(QLatin1String("S-"), Qt::CaseInsensitive)
            && m_statistics && m_statistics->get_coup_count() >= 1) {
            m_hint_shown = true;
            message_request box;
            box.icon = QMessageBox::Information;
            box.title = tr("Corvane Info");
            box.text = tr("Es wurden Statistik Jeton Setzung gefunden - Es wird empfohlen die Statistik zurückzusetzten!");
            box.buttons = QMessageBox::Ok;
            user_dialogs::current().message(box);
        }
    }
    // Only the status is set here; the record's other fields keep what earlier calls left.
    m_result.status = 2;
    return m_result;
}
