#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/english_translation.h"
#include "common/scripted_dialogs.h"
#include "common/systemgame_table.h"
#include "common/test_main.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_file.h"
#include "systemgame/system_pattern.h"
#include "systemgame/system_play_section.h"
#include "systemgame/system_sektor_check.h"

// The help's reference of the system-game language is held against the
// engine: what the engine accepts must be shown in an example there, every
// example must pass the engine, every fault shown must give the message it
// stands under, every message the engine can report must be explained, and
// the example games must end as their page says.
namespace {

const QStringList languages{QStringLiteral("de"), QStringLiteral("en")};

QString page_text(const QString &language, const QString &page)
{
    QFile file(QStringLiteral(":/help/%1/%2").arg(language, page));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList reference_pages(const QString &language)
{
    QStringList pages = QDir(QStringLiteral(":/help/") + language)
                            .entryList({QStringLiteral("sg_*.html"), QStringLiteral("bet_codes.html")}, QDir::Files,
                                       QDir::Name);
    return pages;
}

QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// A block of code on a reference page: <pre class="example"> (passes),
// <pre class="game" id="..."> (a whole example game) or <pre class="fault">
// (gives the message of the <h3 class="message"> above it). A class
// "american" asks for the American table.
struct code_block
{
    QString page;
    QStringList classes;
    QString id;
    QString code;
    QString message;
};

QVector<code_block> code_blocks(const QString &language)
{
    static const QRegularExpression pre(
        QStringLiteral("<h3 class=\"message\">(.*?)</h3>|<pre class=\"([^\"]*)\"(?: id=\"([^\"]*)\")?>(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    QVector<code_block> blocks;
    for (const QString &page : reference_pages(language)) {
        QString message;
        QRegularExpressionMatchIterator it = pre.globalMatch(page_text(language, page));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (!m.captured(1).isNull()) {
                message = unescape(m.captured(1).simplified());
                continue;
            }
            blocks.append({page, m.captured(2).split(QLatin1Char(' ')), m.captured(3), unescape(m.captured(4)),
                           message});
        }
    }
    return blocks;
}

// Statements without a section stand in the general section; a file with
// no statement at all stays as it is.
QString as_file(const QString &code)
{
    static const QRegularExpression header(QStringLiteral("^\\s*(ST|GW|VE|AL):"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression statement(QStringLiteral("^\\s*[^/\\s]"), QRegularExpression::MultilineOption);
    if (header.match(code).hasMatch() || !statement.match(code).hasMatch())
        return code;
    return QStringLiteral("AL:\n") + code;
}

QString without_comments(const QString &code)
{
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    QStringList lines;
    for (const QString &line : QString(code).remove(comment).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

QString example_file(const QString &code)
{
    static int serial = 0;
    return corvane_test::write_file(QStringLiteral("example_%1.syf").arg(++serial), as_file(code).toUtf8());
}

void set_table_form(int form)
{
    Singleton<setting>::instance()->set_table_form(form);
    Singleton<system_pattern>::instance()->set_table_patterns();
}

// The first thing the engine refuses in the file, read, checked and every
// statement compiled as the game would on its first run; empty when all of
// it passes.
QString refusal(const QString &path)
{
    Singleton<setting>::instance()->set_user_sys_file(path, 0);
    system_file file;
    sys_result_info read = file.read_file(0);
    if (read.status != 2)
        return read.message;
    scripted_dialogs dialogs;   // the statistic-bet hint
    statistic_data statistics;
    system_sektor_check checker(&statistics);
    QList<QList<code_line>> sections{file.start_list(), file.general_list(), file.win_list(), file.loss_list()};
    for (int i = 0; i < sections.size(); ++i) {
        const sys_result_info checked = checker.check_section(&sections[i], i > 0, false);
        if (checked.status != 2)
            return checked.message;
    }
    system_play_section section;
    for (const QList<code_line> &lines : sections) {
        for (const code_line &line : lines) {
            sys_result_info result;
            QString statement = line.text;
            section.compile_line(result, statement);
            if (result.status != 2)
                return result.message + QLatin1String(": ") + line.text;
        }
    }
    return QString();
}

QList<int> numbers_of(const QString &text)
{
    QList<int> numbers;
    for (const QString &n : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers << n.toInt();
    return numbers;
}

QString captured(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text).captured(1);
}

// The texts the engine's classes can report, from the translation table:
// source and English text of every message of the engine's classes, but
// the labels of the monitor, the protocol and the message window.
QVector<QPair<QString, QString>> engine_texts()
{
    static const QStringList labels{"Gew/Ver", "Gesetzt", "Guthaben", "Ende ", "Spieler: ", "Verzögerung aktiv",
                                    "SysReset durchgeführt", "Corvane Info"};
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/translations/trans_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVector<QPair<QString, QString>> texts;
    QXmlStreamReader xml(&file);
    bool engine = false;
    QString source;
    static const QRegularExpression engine_class(QStringLiteral("^(sys_play_|system_)"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            engine = engine_class.match(xml.readElementText()).hasMatch();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            if (engine && !labels.contains(source))
                texts.append({source, translation});
        }
    }
    return texts;
}

// The parts of a message the page must show: the text around its
// arguments, each argument written as "…".
QStringList shown_parts(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral("…"));
    QStringList parts;
    for (const QString &part : text.split(QLatin1Char('\n')))
        if (!part.trimmed().isEmpty() && part.trimmed() != QLatin1String("…"))
            parts << part.simplified();
    return parts;
}

} // namespace

class tst_help_reference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!engine_texts().isEmpty());
    }

    void cleanup()
    {
        set_table_form(0);
    }

    void languages_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages)
            QTest::newRow(qPrintable(language)) << language;
    }

    // Every form the engine's token tables accept is shown in at least one
    // example of the reference: a new keyword, condition or bet code fails
    // here until the reference explains it.
    void every_form_shown_data() { languages_data(); }
    void every_form_shown()
    {
        QFETCH(QString, language);
        QString shown[2];
        for (const code_block &block : code_blocks(language))
            if (block.classes.contains(QLatin1String("example")) || block.classes.contains(QLatin1String("game")))
                shown[block.classes.contains(QLatin1String("american")) ? 1 : 0] += block.code + QLatin1Char('\n');
        QVERIFY(!shown[0].isEmpty());

        system_pattern *patterns = Singleton<system_pattern>::instance();
        QStringList missing;
        const auto look = [&](const char *list, const QStringList &sources, const QString &text) {
            for (const QString &source : sources) {
                const QRegularExpression pattern(source, QRegularExpression::CaseInsensitiveOption);
                if (!pattern.match(text).hasMatch())
                    missing << QStringLiteral("%1 %2").arg(QLatin1String(list), source);
            }
        };
        const QString both = shown[0] + shown[1];
        look("section", patterns->section_patterns, both);
        look("condition", patterns->condition_patterns, both);
        look("keyword", patterns->keyword_patterns, both);
        look("argument", patterns->argument_patterns, both);
        look("playtable", patterns->playtable_patterns, both);
        look("value", patterns->value_patterns, both);
        // The series are bet codes of the American list too, which its
        // table refuses as French.
        QStringList american = system_pattern::jeton_sources(1);
        for (const QString &french : patterns->french_patterns)
            american.removeAll(french);
        look("French bet", system_pattern::jeton_sources(0), shown[0]);
        look("American bet", american, shown[1]);
        look("French only", patterns->french_patterns, shown[0]);
        look("American only", patterns->american_patterns, shown[1]);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void examples_pass_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("table_form");
        for (const QString &language : languages) {
            int n = 0;
            for (const code_block &block : code_blocks(language)) {
                ++n;
                if (!block.classes.contains(QLatin1String("example")) && !block.classes.contains(QLatin1String("game")))
                    continue;
                QTest::addRow("%s %s %d", qPrintable(language), qPrintable(block.page), n)
                    << block.code << (block.classes.contains(QLatin1String("american")) ? 1 : 0);
            }
        }
    }
    void examples_pass()
    {
        QFETCH(QString, code);
        QFETCH(int, table_form);
        set_table_form(table_form);
        const QString refused = refusal(example_file(code));
        QVERIFY2(refused.isEmpty(), qPrintable(refused + QLatin1String("\n") + code));
    }

    // A fault shown under a message gives that message, at the check, when
    // its statement is compiled or when it runs, in the page's language.
    void faults_give_their_message_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QString>("message");
        for (const QString &language : languages) {
            int n = 0;
            for (const code_block &block : code_blocks(language)) {
                ++n;
                if (!block.classes.contains(QLatin1String("fault")))
                    continue;
                QTest::addRow("%s %s %d", qPrintable(language), qPrintable(block.page), n)
                    << language << block.code << (block.classes.contains(QLatin1String("american")) ? 1 : 0)
                    << block.message;
            }
        }
    }
    void faults_give_their_message()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(int, table_form);
        QFETCH(QString, message);
        QScopedPointer<english_translation> english(language == QLatin1String("en") ? new english_translation
                                                                                    : nullptr);
        scripted_dialogs dialogs;
        systemgame_table table(table_form, true);
        table.start(general_player::SP1, example_file(code), 1000);
        for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
            if (table.reports.isEmpty())
                table.play_entry(number);
        QVERIFY2(!table.reports.isEmpty(), qPrintable(code));
        QString reported = table.reports.first().info.message.simplified();
        QString expected = QRegularExpression::escape(QString(message).replace(QStringLiteral("…"), QStringLiteral("ARGUMENTHERE")))
                               .replace(QStringLiteral("ARGUMENTHERE"), QStringLiteral(".+"));
        QVERIFY2(QRegularExpression(QStringLiteral("\\A") + expected + QStringLiteral("\\z")).match(reported).hasMatch(),
                 qPrintable(reported + QLatin1String(" / ") + message));
    }

    // Every message of the check and the run, in both languages.
    void every_message_explained_data() { languages_data(); }
    void every_message_explained()
    {
        QFETCH(QString, language);
        static const QRegularExpression heading(QStringLiteral("<h3 class=\"message\">(.*?)</h3>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        QStringList headings;
        QRegularExpressionMatchIterator it = heading.globalMatch(page_text(language, QStringLiteral("sg_errors.html")));
        while (it.hasNext())
            headings << unescape(it.next().captured(1).simplified());
        QVERIFY(!headings.isEmpty());

        QStringList missing;
        for (const auto &text : engine_texts()) {
            for (const QString &part : shown_parts(language == QLatin1String("de") ? text.first : text.second)) {
                const bool found = std::any_of(headings.cbegin(), headings.cend(),
                                               [&](const QString &h) { return h.contains(part); });
                if (!found)
                    missing << part;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void example_games_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("game");
        for (const QString &language : languages)
            for (const char *game : {"flat", "progression", "signal"})
                QTest::addRow("%s %s", qPrintable(language), game) << language << QString::fromLatin1(game);
    }
    // The page shows the game kept as a fixture, and the game ends the
    // page's permanence with the credit the page states.
    void example_games()
    {
        QFETCH(QString, language);
        QFETCH(QString, game);
        const QString page = page_text(language, QStringLiteral("sg_examples.html"));
        const QString fixture = corvane_test::fixture(QStringLiteral("systemgame/example_%1.syf").arg(game));
        const QString shown = unescape(captured(page, QStringLiteral("<pre class=\"game\" id=\"%1\">(.*?)</pre>").arg(game)));
        QCOMPARE(without_comments(shown), without_comments(QString::fromUtf8(corvane_test::read_file(fixture))));

        const QList<int> permanence = numbers_of(captured(page, QStringLiteral("<span class=\"permanence\">(.*?)</span>")));
        const qint64 stated = captured(page, QStringLiteral("<span class=\"result %1\">(\\d+)</span>").arg(game)).toLongLong();
        QCOMPARE(permanence.size(), 30);

        systemgame_table table(0, false);
        QCOMPARE(table.start(general_player::SP1, fixture, 1000).status, 2);
        for (const int number : permanence)
            table.play_entry(number);
        QVERIFY(table.reports.isEmpty());
        QVERIFY(table.faults.isEmpty());
        QCOMPARE(table.statistics()->get_player_statistic(general_player::SP1).last_credit, stated);
    }
};

CORVANE_TEST_MAIN(tst_help_reference)
#include "tst_help_reference.moc"
