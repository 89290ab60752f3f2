/*
 * Checks the help viewer: which language's index it opens for a language setting and a locale
 * name, that the German and English help hold the same pages with links that stay inside the help,
 * how clicked links are followed, handed to the desktop or refused, the back, forward and contents
 * moves by buttons and keys, and a window title that follows the installed translation.
 * recording_desktop collects the URLs the viewer hands to the desktop, so a link can be checked
 * without anything being opened. Each page's grab is kept under a name made of its language and
 * file name.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "common/english_translation.h"
#include "common/help_links.h"
#include "common/kept_grabs.h"
#include "common/recording_desktop.h"
#include "common/test_main.h"
#include "mainwindow/help_viewer.h"

using corvane_test::find;
using corvane_test::links_of;

namespace {

QStringList help_pages(const QString &language)
{
    // Sorted by name, so the page lists of both languages and the pages reached from the index
    // compare element by element.
    return QDir(QStringLiteral(":/help/") + language).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QUrl help_url(const QString &language, const QString &page)
{
    return QUrl(QStringLiteral("qrc:/help/%1/%2").arg(language, page));
}

QAction *action(const help_viewer &viewer, const char *name)
{
    return find<QAction>(&viewer, QLatin1String(name));
}

// Clicks the button of the viewer's tool bar for `name`; false when the
// bar shows none.
bool click(const help_viewer &viewer, const char *name)
{
    auto *bar = find<QToolBar>(&viewer, QStringLiteral("help_bar"));
    // widgetForAction gives null when the action has no button on the bar; a hidden button counts
    // as absent too.
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action(viewer, name)));
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace

class tst_help_viewer : public QObject
{
    Q_OBJECT

private slots:
    void language_of_the_help_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("help");
        QTest::newRow("English, German system") << 2 << "de_DE" << "en";
        QTest::newRow("English, English system") << 2 << "en_US" << "en";
        QTest::newRow("German, English system") << 1 << "en_US" << "de";
        QTest::newRow("German, German system") << 1 << "de_DE" << "de";
        QTest::newRow("auto, German system") << 0 << "de_DE" << "de";
        QTest::newRow("auto, Austrian German") << 0 << "de_AT" << "de";
        QTest::newRow("auto, English system") << 0 << "en_GB" << "en";
        // The C locale names no language and falls back to English.
        QTest::newRow("auto, C locale") << 0 << "C" << "en";
        // Low German: a name that holds "de" but does not start with it.
        QTest::newRow("auto, Low German") << 0 << "nds_DE" << "en";
    }
    void language_of_the_help()
    {
        QFETCH(int, language);
        QFETCH(QString, locale);
        QFETCH(QString, help);
        QCOMPARE(help_viewer::index_page(general_setting::setting_language(language), locale),
                 help_url(help, QStringLiteral("index.html")));
    }

    void pages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("English") << "en";
    }
    // Both languages have the same pages; the index leads to every other one,
    // every link is a page of the same language or a web address, and a
    // link to a place on a page finds it there, named once.
    void pages()
    {
        QFETCH(QString, language);
        const QStringList pages = help_pages(language);
        // The other language's list must match name for name.
        QCOMPARE(pages, help_pages(language == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de")));
        QCOMPARE(pages.size(), 21);
        help_viewer viewer;
        QStringList reached;
        QHash<QString, QStringList> anchors;   // by page
        QList<QUrl> places;                    // links to a place on a page
        for (const QString &page : pages) {
            viewer.show_page(help_url(language, page));
            QCOMPARE(viewer.page(), help_url(language, page));
            const QTextDocument *document = viewer.browser()->document();
            QVERIFY2(!document->metaInformation(QTextDocument::DocumentTitle).isEmpty(), qPrintable(page));
            anchors[page] = corvane_test::anchors_of(document);
            // Regression: a heading and an example block shared a name, and
            // the viewer scrolls only to the first.
            for (const QString &anchor : qAsConst(anchors[page]))
                QVERIFY2(anchors[page].count(anchor) == 1, qPrintable(page + QStringLiteral(": ") + anchor));
            // Read as UTF-8: the umlauts arrive whole.
            QVERIFY2(!document->toPlainText().contains(QChar::ReplacementCharacter), qPrintable(page));
            // Each grab is taken at the same default size, so the kept images of every page
            // compare at one size.
            viewer.resize(help_viewer::default_width, help_viewer::default_height);
            corvane_test::keep_grab(viewer.grab().toImage(), QStringLiteral("help_%1_%2").arg(language, page));
            for (const QString &link : links_of(document)) {
                // Relative links are resolved against the page shown, so "chips.html" becomes a
                // qrc URL in the same language's folder.
                const QUrl target = viewer.page().resolved(QUrl(link));
                if (target.scheme() == QLatin1String("https")) {
                    QCOMPARE(target.host(), QStringLiteral("www.corvane.example"));
                    continue;
                }
                QVERIFY2(target.scheme() == QLatin1String("qrc")
                             && pages.contains(target.fileName())
                             && target.path().startsWith(QStringLiteral("/help/%1/").arg(language)),
                         qPrintable(page + QStringLiteral(": ") + link));
                // Only the index's links count as reached; the index itself is added afterwards,
                // so equality with pages means the index links every other page.
                if (page == QLatin1String("index.html"))
                    reached << target.fileName();
                if (target.hasFragment())
                    places << target;
            }
            // From every page the tool bar leads to the contents of its language.
            action(viewer, "help_contents")->trigger();
            QCOMPARE(viewer.page(), help_url(language, QStringLiteral("index.html")));
        }
        reached << QStringLiteral("index.html");
        reached.sort();
        QCOMPARE(reached, pages);
        QVERIFY(!places.isEmpty());
        // Fragments are checked only after all pages are read, because a link may name a place on
        // a page that comes later in the list.
        for (const QUrl &place : qAsConst(places))
            QVERIFY2(anchors.value(place.fileName()).contains(place.fragment()), qPrintable(place.toString()));
        QVERIFY(help_pages(language).contains(QStringLiteral("index.html")));
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");      // the page shown afterwards
        QTest::addColumn<QString>("opened");    // handed to the desktop, or empty
        QTest::newRow("help page") << "chips.html" << "qrc:/help/de/chips.html" << "";
        QTest::newRow("place on a page") << "options.html#x" << "qrc:/help/de/options.html#x" << "";
        // Only help pages of the same language are shown and only https links go to the desktop.
        // The file, path outside the help, missing page, mailto and program rows must leave the
        // index in place with nothing opened.
        QTest::newRow("web page") << "https://www.corvane.example/" << "qrc:/help/de/index.html"
                                  << "https://www.corvane.example/";
        QTest::newRow("file") << "file:///etc/passwd" << "qrc:/help/de/index.html" << "";
        QTest::newRow("out of the help") << "../../general/grafik/icon/Roul10.ico" << "qrc:/help/de/index.html" << "";
        QTest::newRow("missing page") << "nowhere.html" << "qrc:/help/de/index.html" << "";
        QTest::newRow("mail") << "mailto:info@corvane.example" << "qrc:/help/de/index.html" << "";
        QTest::newRow("program") << "/usr/bin/xterm" << "qrc:/help/de/index.html" << "";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(QString, opened);
        // It is built before the viewer, so it records everything the viewer hands on during this
        // test.
        recording_desktop desktop;
        help_viewer viewer;
        viewer.show_page(help_url(QStringLiteral("de"), QStringLiteral("index.html")));
        // The signal is sent as a click in the browser would send it.
        emit viewer.browser()->anchorClicked(QUrl(link));
        QCOMPARE(viewer.page(), QUrl(page));
        QCOMPARE(desktop.opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    }

    // Back and forward go through the pages shown, by the tool bar's
    // buttons and by the keys, and are offered only where there is a page to
    // go to; the contents button and key lead to the index of the page's
    // language.
    void navigation()
    {
        help_viewer viewer;
        viewer.show();
        viewer.activateWindow();
        // The key clicks below need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        viewer.show_page(help_url(QStringLiteral("en"), QStringLiteral("index.html")));
        QVERIFY(!action(viewer, "help_back")->isEnabled());
        QVERIFY(!action(viewer, "help_forward")->isEnabled());
        // The history is now index, sg_language, sg_errors#check, with nothing ahead to go forward
        // to.
        emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("sg_language.html")));
        emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("sg_errors.html#check")));
        QVERIFY(action(viewer, "help_back")->isEnabled());
        QVERIFY(!action(viewer, "help_forward")->isEnabled());

        // Alt+Left is the key for back, Alt+Right for forward and Alt+Home for contents.
        QTest::keyClick(viewer.browser(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer.page(), help_url(QStringLiteral("en"), QStringLiteral("sg_language.html")));
        QVERIFY(click(viewer, "help_back"));
        QCOMPARE(viewer.page(), help_url(QStringLiteral("en"), QStringLiteral("index.html")));
        QVERIFY(!action(viewer, "help_back")->isEnabled());
        QVERIFY(action(viewer, "help_forward")->isEnabled());
        QTest::keyClick(viewer.browser(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer.page(), help_url(QStringLiteral("en"), QStringLiteral("sg_language.html")));
        QVERIFY(click(viewer, "help_forward"));
        // Forward restores the fragment as well as the page.
        QCOMPARE(viewer.page(), QUrl(QStringLiteral("qrc:/help/en/sg_errors.html#check")));
        QVERIFY(!action(viewer, "help_forward")->isEnabled());

        QTest::keyClick(viewer.browser(), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(viewer.page(), help_url(QStringLiteral("en"), QStringLiteral("index.html")));
        viewer.show_page(help_url(QStringLiteral("de"), QStringLiteral("bet_codes.html")));
        // The contents move goes to the index of the shown page's language, German here although
        // the viewer started in English.
        QVERIFY(click(viewer, "help_contents"));
        QCOMPARE(viewer.page(), help_url(QStringLiteral("de"), QStringLiteral("index.html")));
        // Back returns to bet_codes, so a page opened with show_page joins the history too.
        QVERIFY(click(viewer, "help_back"));
        QCOMPARE(viewer.page(), help_url(QStringLiteral("de"), QStringLiteral("bet_codes.html")));
    }

    void window()
    {
        help_viewer viewer;
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Corvane Hilfe"));
        QVERIFY(viewer.isWindow());
        QVERIFY(!viewer.windowIcon().isNull());
        {
            // The English translation lasts for this block; the title switches while it is
            // installed and returns to German once it is gone.
            english_translation english;
            QVERIFY(english.loaded());
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Corvane Help"));
        }
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Corvane Hilfe"));
    }
};

CORVANE_TEST_MAIN(tst_help_viewer)
#include "tst_help_viewer.moc"
