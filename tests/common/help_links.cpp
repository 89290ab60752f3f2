/*
 * Walks a text document fragment by fragment to list its link targets and anchor names, and to
 * find where a link sits in a browser's viewport. Each walk stops once its visitor returns true.
 */
#include "common/help_links.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace corvane_test {

namespace {

// Calls `visit` with each fragment of the page until it returns true.
void for_each_fragment(const QTextDocument *page, const std::function<bool(const QTextFragment &)> &visit)
{
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && visit(fragment))
                return;
        }
    }
}

// The same with each linked fragment.
void for_each_link(const QTextDocument *page, const std::function<bool(const QTextFragment &)> &visit)
{
    for_each_fragment(page, [&visit](const QTextFragment &fragment) {
        // Fragments without a link target yield false here, so the walk goes on past them.
        return fragment.charFormat().isAnchor() && !fragment.charFormat().anchorHref().isEmpty() && visit(fragment);
    });
}

} // namespace

QStringList links_of(const QTextDocument *page)
{
    QStringList links;
    for_each_link(page, [&links](const QTextFragment &fragment) {
        const QString href = fragment.charFormat().anchorHref();
        // A link split over several fragments would repeat its target, so only consecutive repeats
        // collapse: fragments a, a, b, a give a, b, a.
        if (links.isEmpty() || links.last() != href)
            links << href;
        return false;
    });
    return links;
}

QStringList anchors_of(const QTextDocument *page)
{
    QStringList anchors;
    for_each_fragment(page, [&anchors](const QTextFragment &fragment) {
        // Each fragment adds every name it carries.
        anchors << fragment.charFormat().anchorNames();
        return false;
    });
    return anchors;
}

QPoint link_point(QTextBrowser *browser, const QString &href)
{
    QPoint point(-1, -1);
    for_each_link(browser->document(), [&](const QTextFragment &fragment) {
        if (fragment.charFormat().anchorHref() != href)
            return false;
        QTextCursor cursor(browser->document());
        // The cursor goes to the middle of the first matching fragment (position 10 and length 6
        // give 13). This moves the browser's own cursor, and ensureCursorVisible scrolls before
        // the rectangle is read.
        cursor.setPosition(fragment.position() + fragment.length() / 2);
        browser->setTextCursor(cursor);
        browser->ensureCursorVisible();
        point = browser->cursorRect(cursor).center();
        return true;
    });
    return point;
}

} // namespace corvane_test
