/*
 * Shows the help pages built into the program in one window. Every page load goes through
 * help_browser, which fills in the bet code tables, and every clicked link goes through
 * follow_link. is_help_page is the one gate for any page set as source: only resources under
 * /help/ that exist. The language of a page is the directory it lies in, so changing language
 * keeps the file name and swaps the directory.
 */
#include "mainwindow/help_viewer.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "mainwindow/help_bet_codes.h"
#include "platform/desktop_services.h"

namespace {

// A help page may ask for tables made from the program's own data (the bet
// codes); they are filled in as the page is read.
class help_browser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // Only HTML delivered as bytes is expanded; pictures and anything else pass unchanged. Back
    // and forward reload through here as well.
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || resource.type() != QVariant::ByteArray)
            return resource;
        return help_bet_codes::expand(resource.toByteArray());
    }
};

} // namespace

// Qt::Window makes the viewer a window of its own even when it has a parent.
help_viewer::help_viewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("help_viewer"));
    setWindowIcon(QIcon(QStringLiteral(":/general/grafik/icon/Roul10.ico")));
    m_browser = new help_browser(this);
    m_browser->setObjectName(QStringLiteral("TB_help"));
    // Every link goes through follow_link, which decides where it may lead.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &help_viewer::follow_link);
    m_browser->document()->setDocumentMargin(12);
    m_browser->document()->setDefaultStyleSheet(QStringLiteral("h1, h2 { color: #006400; }"));

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("help_bar"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Actions start without text; set_texts gives them their words, here and on every language
    // change.
    const auto add = [this](QStyle::StandardPixmap icon, const char *name, const QKeySequence &keys) {
        QAction *action = m_bar->addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        return action;
    };
    // Back and forward are offered only where the browser's history goes.
    m_back = add(QStyle::SP_ArrowBack, "help_back", QKeySequence::Back);
    m_back->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    m_forward = add(QStyle::SP_ArrowForward, "help_forward", QKeySequence::Forward);
    m_forward->setEnabled(false);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    m_contents = add(QStyle::SP_DirHomeIcon, "help_contents", QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(m_contents, &QAction::triggered, this, &help_viewer::show_contents);
    // Must come after all three actions exist, since it writes into each of them.
    set_texts();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_browser);
    resize(default_width, default_height);
}

QUrl help_viewer::index_page(general_setting::setting_language language, const QString &system_locale_name)
{
    return QUrl(general_setting::shows_german(language, system_locale_name)
                    ? QStringLiteral("qrc:/help/de/index.html")
                    : QStringLiteral("qrc:/help/en/index.html"));
}

QUrl help_viewer::page_beside(const QUrl &index, const QString &name)
{
    // Standard URL resolution: "qrc:/help/de/index.html" with "rules.html" gives
    // "qrc:/help/de/rules.html".
    return index.resolved(QUrl(name));
}

QString help_viewer::page_title(const QUrl &page)
{
    if (!is_help_page(page))
        return QString();
    // The resource behind qrc:/help/en/index.html is :/help/en/index.html.
    QFile file(QLatin1Char(':') + page.path());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Non-greedy and across line breaks, so the first title element is taken even when it is split
    // over lines. A page without a title gives an empty string.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return title.match(QString::fromUtf8(file.readAll())).captured(1).simplified();
}

void help_viewer::show_page(const QUrl &page)
{
    if (is_help_page(page))
        m_browser->setSource(page);
}

void help_viewer::show_language(const QUrl &index)
{
    QUrl page = m_browser->source();
    // Keeps the file name and takes the index's directory: rules.html shown from /help/de/ with
    // index qrc:/help/en/index.html becomes qrc:/help/en/rules.html. A page missing in that
    // language, or no page shown at all, falls back to the index.
    page.setPath(index.path().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/')
                 + page.path().section(QLatin1Char('/'), -1));
    show_page(is_help_page(page) ? page : index);
}

QUrl help_viewer::page() const
{
    return m_browser->source();
}

void help_viewer::show_contents()
{
    const QUrl page = m_browser->source();
    // With no help page shown there is no language to take the index from, so nothing happens.
    if (is_help_page(page))
        show_page(page_beside(page, QStringLiteral("index.html")));
}

// Links are written relative to the page, so they resolve against it.
void help_viewer::follow_link(const QUrl &link)
{
    const QUrl target = m_browser->source().resolved(link);
    // The web check uses the link as written, not resolved; a link that is neither a help page nor
    // a web address is dropped.
    if (is_help_page(target))
        m_browser->setSource(target);
    else if (desktop_services::is_web_address(link))
        desktop_services::open_url(link);
}

bool help_viewer::is_help_page(const QUrl &url)
{
    // A link to a missing page fails here, so it never replaces the page shown.
    if (url.scheme() != QLatin1String("qrc"))
        return false;
    const QString path = url.path();
    return path.startsWith(QLatin1String("/help/")) && QFile::exists(QLatin1Char(':') + path);
}

void help_viewer::set_texts()
{
    // The source texts are German; tr() returns the words of the translation in use.
    setWindowTitle(tr("Corvane Hilfe"));
    m_back->setText(tr("Zurück"));
    m_back->setToolTip(tr("Zur vorigen Seite (Alt+Links)"));
    m_forward->setText(tr("Vor"));
    m_forward->setToolTip(tr("Zur nächsten Seite (Alt+Rechts)"));
    m_contents->setText(tr("Inhalt"));
    m_contents->setToolTip(tr("Zum Inhalt der Hilfe (Alt+Pos1)"));
}

void help_viewer::changeEvent(QEvent *event)
{
    // On a language change the texts are set again, then the base class handles the event as well.
    if (event->type() == QEvent::LanguageChange)
        set_texts();
    QWidget::changeEvent(event);
}
