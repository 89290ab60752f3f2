#include "coups/year_file_permanenz.h"

#include <QFileInfo>

#include "coups/historystorage.h"
#include "platform/clock.h"
#include "platform/whole_file_read.h"

namespace {

// The file's text without the empty line that closes its last block, so that
// the run in progress follows it after a single empty line. Year files may
// end their lines with CR LF, LF or CR.
QString without_closing_empty_line(const QString &text)
{
    const auto line_end_before = [&text](int end) {
        if (end >= 2 && text.at(end - 2) == QLatin1Char('\r') && text.at(end - 1) == QLatin1Char('\n'))
            return 2;
        if (end >= 1 && (text.at(end - 1) == QLatin1Char('\n') || text.at(end - 1) == QLatin1Char('\r')))
            return 1;
        return 0;
    };
    const int last = line_end_before(text.size());
    if (last == 0)
        return text;
    const int rest = text.size() - last;
    if (rest > 0 && line_end_before(rest) == 0)
        return text;   // the last line holds text: there is no empty line to drop
    return text.left(rest);
}

} // namespace

year_file_permanenz::year_file_permanenz(historystorage *history, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const QString name = historystorage::year_file_name(corvane_clock::today().year());
    if (!QFileInfo(name).isFile()) {
        setWindowTitle(tr("Keine Jahres Permanenz gefunden!"));
        return;
    }

    // A file that cannot be read shows why; the run still follows.
    QString text;
    QString error;
    if (text_file::read_all(name, &text, &error, historystorage::year_file_limit))
        ui.plainTextEdit->setPlainText(without_closing_empty_line(text));
    else
        ui.plainTextEdit->setPlainText(tr("Die Jahres Permanenz kann nicht gelesen werden: %1").arg(error));
    ui.plainTextEdit->appendPlainText(tr("*aktueller Lauf"));
    const QString block = history->format_run_block();
    ui.plainTextEdit->appendPlainText(block.isEmpty() ? QStringLiteral("-") : block);
    setWindowTitle(name + tr(" (schreibgeschützt)"));
}

year_file_permanenz::~year_file_permanenz() = default;
