/*
 * Takes a copy of numberStorage's numbers once and shows them in a permanenz_widget inside the
 * scroll area. One notice appears when there are no coups and another when the widget reports
 * coups it could not fit.
 */
#include "coups/actual_permanence.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>

#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "coups/permanenz_widget.h"

actual_permanence::actual_permanence(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui.LB_omitted_display->hide();

    m_layout = new QHBoxLayout(ui.scrollAreaWidgetContents);
    m_layout->setAlignment(Qt::AlignLeft);

    m_storage = Singleton<numberStorage>::instance();
    m_numbers = m_storage->get_numbers();
    m_count = m_numbers.size();
    if (m_count > 0)
        ui.LB_no_throw_display->hide();

    // The wait cursor covers building and filling the widget and is restored right after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_permanence = new permanenz_widget(m_count, ui.scrollAreaWidgetContents);
    m_permanence->set_numbers(m_numbers);
    m_layout->addWidget(m_permanence);
    QApplication::restoreOverrideCursor();

    if (const int omitted = m_permanence->omitted_coups()) {
        ui.LB_omitted_display->setText(
            tr("Die ältesten %1 von %2 Würfen passen nicht in die Anzeige und werden nicht gezeigt.")
                .arg(QLocale().toString(omitted), QLocale().toString(m_count)));
        ui.LB_omitted_display->show();
    }
}

actual_permanence::~actual_permanence() = default;

void actual_permanence::on_buttonBox_accepted()
{
    // The QPointer is null once the widget is gone, so in that case accepting does nothing here.
    if (m_permanence)
        m_permanence->deleteLater();
}
