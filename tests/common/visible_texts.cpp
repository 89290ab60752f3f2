/*
 * Gathers the texts a user can read in a window, each labelled with the widget's name and the kind
 * of text. visible_texts walks the window and its visible non-window descendants through one
 * collector, which adds each non-blank text from the widget types it knows and follows menus into
 * their submenus. asked_texts does the same for the message boxes and file choosers that a
 * scripted_dialogs recorded. Rich text is reduced to plain text, and accelerator ampersands are
 * removed where the widget hides them.
 */
#include "common/visible_texts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <qwt_plot.h>
#include <qwt_text_label.h>

#include "common/scripted_dialogs.h"

namespace corvane_test {

namespace {

QString plain(const QString &text)
{
    // Only text that Qt guesses to be rich is parsed as HTML, so "a <b>b</b>" becomes "a b", while
    // plain text keeps any angle brackets it has.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// "&Datei" shows as "Datei"; "&&" as "&".
QString without_accelerator(QString text)
{
    // "&&" is parked as \x01 so that removing single ampersands spares it; "Save && &Close"
    // becomes "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString name_of(const QObject *object)
{
    // Unnamed objects are labelled by their class name, for example QLabel.
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

class collector
{
public:
    void add(const QObject *object, const char *what, const QString &text)
    {
        // Blank and whitespace-only texts are dropped, so empty tool tips and titles add nothing.
        if (!text.trimmed().isEmpty())
            texts.append({name_of(object) + QLatin1Char(' ') + QLatin1String(what), text});
    }

    void add_menu(const QObject *owner, const QList<QAction *> &actions)
    {
        for (const QAction *action : actions) {
            // Hidden entries and separators are skipped, and a submenu's entries are labelled with
            // the submenu itself.
            if (action->isSeparator() || !action->isVisible())
                continue;
            add(owner, "menu", without_accelerator(action->text()));
            // Without a tip of its own an entry shows its text, without "...".
            QString text = without_accelerator(action->text());
            text.remove(QStringLiteral("...")).remove(QChar(0x2026));
            // For example, "Öffnen..." with the tool tip "Öffnen" gives no tip entry, since that
            // tip only repeats the text; any other tip is kept.
            add(owner, "menu tip", action->toolTip() == text.trimmed() ? QString() : action->toolTip());
            if (action->menu())
                add_menu(action->menu(), action->menu()->actions());
        }
    }

    void add_table(const QTableWidget *table)
    {
        // Header items and cells that were never set are null and are skipped.
        for (int c = 0; c < table->columnCount(); ++c)
            if (const QTableWidgetItem *item = table->horizontalHeaderItem(c))
                add(table, "header", item->text());
        for (int r = 0; r < table->rowCount(); ++r) {
            if (const QTableWidgetItem *item = table->verticalHeaderItem(r))
                add(table, "header", item->text());
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem *item = table->item(r, c))
                    add(table, "cell", item->text());
        }
    }

    void add_widget(QWidget *w)
    {
        // Only top-level widgets show a window title.
        if (w->isWindow())
            add(w, "title", w->windowTitle());
        add(w, "tool tip", w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, "text", plain(label->text()));
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, "text", without_accelerator(button->text()));
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, "title", without_accelerator(group->title()));
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(w, "placeholder", edit->placeholderText());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, "entry", combo->itemText(i));
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, "tab", without_accelerator(tabs->tabText(i)));
        // The special value text is read from any spin box, the prefix and suffix only from
        // QSpinBox.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            add(w, "special value", spin->specialValueText());
        if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            add(w, "prefix", spin->prefix());
            add(w, "suffix", spin->suffix());
        }
        if (auto *table = qobject_cast<QTableWidget *>(w))
            add_table(table);
        if (auto *list = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                add(w, "entry", list->item(i)->text());
        // A bar that hides its text shows nothing, so its text is left out.
        if (auto *bar = qobject_cast<QProgressBar *>(w))
            add(w, "text", bar->isTextVisible() ? bar->text() : QString());
        if (auto *bar = qobject_cast<QMenuBar *>(w))
            add_menu(w, bar->actions());
        if (auto *label = qobject_cast<QwtTextLabel *>(w))
            add(w, "text", label->text().text());
        if (auto *plot = qobject_cast<QwtPlot *>(w)) {
            add(w, "plot title", plot->title().text());
            // Every axis is read; add drops the titles that are empty.
            for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
                add(w, "axis title", plot->axisTitle(axis).text());
        }
    }

    QVector<shown_text> texts;
};

} // namespace

QVector<shown_text> visible_texts(QWidget *window)
{
    collector c;
    c.add_widget(window);
    // isVisibleTo(window) checks each ancestor up to the window, so a widget on a hidden tab page
    // is skipped even when it is not hidden itself. Child windows are left to a call of their own.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isVisibleTo(window) && !child->isWindow())
            c.add_widget(child);
    }
    return c.texts;
}

QVector<shown_text> asked_texts(const scripted_dialogs &dialogs)
{
    QVector<shown_text> texts;
    // Unlike collector::add, this takes a fixed label and turns rich text into plain text.
    const auto add = [&texts](const char *where, const QString &text) {
        if (!text.trimmed().isEmpty())
            texts.append({QLatin1String(where), plain(text)});
    };
    for (const message_request &m : dialogs.messages) {
        add("box title", m.title);
        add("box text", m.text);
        add("box detail", m.informative_text);
    }
    for (const file_request &f : dialogs.file_requests) {
        add("chooser caption", f.caption);
        add("chooser filter", f.filter);
    }
    return texts;
}

} // namespace corvane_test
