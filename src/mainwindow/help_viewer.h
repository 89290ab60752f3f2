#ifndef HELP_VIEWER_H
#define HELP_VIEWER_H

#include <QUrl>
#include <QWidget>

#include "app/general_setting.h"

class QAction;
class QEvent;
class QTextBrowser;
class QToolBar;

// The program's help: one window with a text browser showing the help pages
// built into the program (":/help/de/..." in German, ":/help/en/..." in
// English). Links between help pages open in the window; an http or https
// link goes to the desktop's web browser; any other link does nothing.
// Nothing outside the program is read or started for a page. A tool bar
// goes back and forward through the pages shown (Alt+Left, Alt+Right) and
// to the contents of the page's language (Alt+Home).
class help_viewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int default_width = 820;
    static constexpr int default_height = 640;

    explicit help_viewer(QWidget *parent = nullptr);

    // The index page of the help in the language the program shows.
    static QUrl index_page(general_setting::setting_language language, const QString &system_locale_name);
    // The page of that name in the language of `index`.
    static QUrl page_beside(const QUrl &index, const QString &name);
    // The title of a help page; empty for anything else.
    static QString page_title(const QUrl &page);

    void show_page(const QUrl &page);
    // The page shown, in the language of the index page given (the index
    // itself when the page is none of the help's).
    void show_language(const QUrl &index);
    QUrl page() const;
    QTextBrowser *browser() const { return m_browser; }

public slots:
    void follow_link(const QUrl &link);
    // The index page of the language of the page shown.
    void show_contents();

protected:
    void changeEvent(QEvent *event) override;

private:
    static bool is_help_page(const QUrl &url);
    void set_texts();

    QTextBrowser *m_browser = nullptr;
    QToolBar *m_bar = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_contents = nullptr;
};

#endif // HELP_VIEWER_H
