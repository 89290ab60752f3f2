#ifndef VISIBLE_TEXTS_H
#define VISIBLE_TEXTS_H

#include <QString>
#include <QVector>

class QWidget;
class scripted_dialogs;

namespace corvane_test {

struct shown_text
{
    QString where;   // object name or class of the widget, and what of it
    QString text;
};

// Every text a user can read in a window as it is built: titles, labels,
// buttons, group and tab titles, placeholders, list and table entries and
// headers, menus, tool tips, plot titles and legends, of the window and of
// each child that shows with it. The contents of text editors and browsers
// are the user's or the help's, not the window's, and are left out.
QVector<shown_text> visible_texts(QWidget *window);

// The texts of the message boxes and file choosers asked for so far.
QVector<shown_text> asked_texts(const scripted_dialogs &dialogs);

} // namespace corvane_test

#endif // VISIBLE_TEXTS_H
