#ifndef HELP_LINKS_H
#define HELP_LINKS_H

#include <QPoint>
#include <QStringList>

class QTextBrowser;
class QTextDocument;

namespace corvane_test {

// The link targets of a page as written in it, in the order they appear.
QStringList links_of(const QTextDocument *page);
// The names of the places on a page a link can lead to (its ids), in the
// order they appear, each as often as the page gives it.
QStringList anchors_of(const QTextDocument *page);
// Where a user clicks the link to `href` in the browser's viewport (the
// browser scrolls to it first); (-1, -1) when the page has no such link.
QPoint link_point(QTextBrowser *browser, const QString &href);

} // namespace corvane_test

#endif // HELP_LINKS_H
