#ifndef HELP_VIEWER_H
#define HELP_VIEWER_H

#include <QUrl>
#include <QWidget>

#include "app/general_setting.h"

class QEvent;
class QTextBrowser;

// The program's help: one window with a text browser showing the help pages
// built into the program (":/help/de/..." in German, ":/help/en/..." in
// English). Links between help pages open in the window; an http or https
// link goes to the desktop's web browser; any other link does nothing.
// Nothing outside the program is read or started for a page.
class help_viewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int default_width = 820;
    static constexpr int default_height = 640;

    explicit help_viewer(QWidget *parent = nullptr);

    // The index page of the help in the language the program shows.
    static QUrl index_page(general_setting::setting_language language, const QString &system_locale_name);

    void show_page(const QUrl &page);
    // The page shown, in the language of the index page given (the index
    // itself when the page is none of the help's).
    void show_language(const QUrl &index);
    QUrl page() const;
    QTextBrowser *browser() const { return m_browser; }

public slots:
    void follow_link(const QUrl &link);

protected:
    void changeEvent(QEvent *event) override;

private:
    static bool is_help_page(const QUrl &url);
    void set_title();

    QTextBrowser *m_browser = nullptr;
};

#endif // HELP_VIEWER_H
