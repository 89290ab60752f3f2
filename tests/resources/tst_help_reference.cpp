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
// example must pass the engine and run, pasted as the pages say, on the
// pages' permanence, the examples whose comment states a result must show
// it, every fault shown must give the message it stands under, every message
// the engine can report must be explained, the example games must end as
// their page says, and the keyword index must lead to every word.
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

QString captured(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text).captured(1);
}

QList<int> numbers_of(const QString &text)
{
    QList<int> numbers;
    for (const QString &n : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers << n.toInt();
    return numbers;
}

const QString language_page = QStringLiteral("sg_language.html");

// A message's heading on the error page, which a link may lead to by its id.
const QString message_heading = QStringLiteral("<h3 class=\"message\"(?: id=\"[^\"]*\")?>(.*?)</h3>");

// The frame the language page shows for an example without a section
// header: the example is written below its last line.
QString frame(const QString &language)
{
    return unescape(captured(page_text(language, language_page), QStringLiteral("<pre class=\"frame\">(.*?)</pre>")));
}

// The permanence a page names for its examples, or the one the language
// page names for all of them.
QList<int> permanence(const QString &language, const QString &page)
{
    static const QString span = QStringLiteral("<span class=\"permanence\">(.*?)</span>");
    const QString own = captured(page_text(language, page), span);
    return numbers_of(own.isEmpty() ? captured(page_text(language, language_page), span) : own);
}

// An example pasted as the language page says: one with a section header is
// a whole file, one without stands below the frame; a text without any
// statement stays as it is.
QString as_file(const QString &code, const QString &frame)
{
    static const QRegularExpression header(QStringLiteral("^\\s*(ST|GW|VE|AL):"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression statement(QStringLiteral("^\\s*[^/\\s]"), QRegularExpression::MultilineOption);
    if (header.match(code).hasMatch() || !statement.match(code).hasMatch())
        return code;
    return frame + QLatin1Char('\n') + code;
}

// A block of code on a reference page: <pre class="example"> (runs),
// <pre class="game" id="..."> (a whole example game) or <pre class="fault">
// (gives the message of the <h3 class="message"> above it). A class
// "american" asks for the American table. `file` is the block pasted as the
// pages say.
struct code_block
{
    QString page;
    QStringList classes;
    QString id;
    QString code;
    QString message;
    QString file;

    bool is(const char *kind) const { return classes.contains(QLatin1String(kind)); }
    bool runs() const { return is("example") || is("game"); }
    int table_form() const { return is("american") ? 1 : 0; }
};

QVector<code_block> code_blocks(const QString &language)
{
    static const QRegularExpression pre(
        message_heading + QStringLiteral("|<pre class=\"([^\"]*)\"(?: id=\"([^\"]*)\")?>(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString framing = frame(language);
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
            const QString code = unescape(m.captured(4));
            blocks.append({page, m.captured(2).split(QLatin1Char(' ')), m.captured(3), code, message,
                           as_file(code, framing)});
        }
    }
    return blocks;
}

// The block with `id` on `page` in `language`; none (an invalid page) when
// there is no such block.
code_block block_with_id(const QString &language, const QString &page, const QString &id)
{
    const QVector<code_block> blocks = code_blocks(language);
    const auto block = std::find_if(blocks.cbegin(), blocks.cend(),
                                    [&](const code_block &b) { return b.page == page && b.id == id; });
    return block == blocks.cend() ? code_block() : *block;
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

QString example_file(const QString &file)
{
    static int serial = 0;
    return corvane_test::write_file(QStringLiteral("example_%1.syf").arg(++serial), file.toUtf8());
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

// What a game did on a permanence: after the start (coup 0) and after each
// coup, the player's chips on the table ("3: stake 2 EC01x2"), the bets the
// game placed in it ("3: bets EC01 2") and its messages ("3: message
// Spieler: 1 CO01: 2"); then the reports and the table's faults.
struct game_run
{
    QStringList seen;
    QList<systemgame_table::report> reports;
    QStringList faults;
};

game_run run_game(const QString &file, int table_form, const QList<int> &numbers)
{
    static const QRegularExpression credit(QStringLiteral(" credit -?\\d+"));
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    scripted_dialogs dialogs;   // the statistic-bet hint
    systemgame_table table(table_form, false);
    game_run run;
    const auto look = [&] {
        const int coup = table.coup();
        run.seen << QStringLiteral("%1: %2").arg(coup).arg(table.table_text(general_player::SP1).remove(credit));
        QStringList bets;
        for (const systemgame_table::bet &bet : qAsConst(table.bets))
            if (bet.coup == coup)
                bets << QStringLiteral("%1 %2").arg(bet.key).arg(bet.units);
        if (!bets.isEmpty())
            run.seen << QStringLiteral("%1: bets %2").arg(coup).arg(bets.join(QLatin1String(", ")));
        for (const systemgame_table::message &message : qAsConst(table.messages))
            if (message.coup == coup)
                run.seen << QStringLiteral("%1: message %2")
                                .arg(coup)
                                .arg(message.lines.join(QLatin1Char(' ')).remove(markup).simplified());
    };
    table.start(general_player::SP1, example_file(file), 1000);
    look();
    for (const int number : numbers) {
        if (!table.reports.isEmpty())
            break;
        table.play_entry(number);
        look();
    }
    run.reports = table.reports;
    run.faults = table.faults;
    return run;
}

// What an example's comment states and the pages' permanence shows: the
// block's id on its page, a probe written below it (a MESSAGE that shows
// values the comment names), and lines the run must show.
struct claim
{
    const char *page;
    const char *id;
    const char *probe;
    QStringList seen;
};

const claim claims[] = {
    // A header and a statement share a line; two sections of one name are one.
    {"sg_language.html", "share", "", {"0: bets EC01 1", "1: bets EC02 1, EC03 1"}},
    // Zero takes the piece on red to prison; red frees it, and it lies on red
    // in the next coup though the game bet nothing; black loses it, and the
    // loss section runs.
    {"sg_language.html", "zero-example", "AL:\nMESSAGE ON;\nMESSAGE(CO01,CO02);",
     {"0: stake 1 EC03x1", "1: stake 0", "2: stake 1 EC03x1", "3: message Spieler: 1 CO01: 2 CO02: 0"}},
    // Five pieces each on 17 and 20, Voisins with two units on its 9 chips.
    {"sg_statements.html", "sz-example", "",
     {"13: bets EC01 1, PL17 5, PL20 5, GS 2",
      "13: stake 29 PL17x5 PL20x5 CH07x2 CH15x2 CH21x2 CH22x2 CH35x2 TP02x4 EC01x1 CA18x4"}},
    // Nothing lies on the table before the delay of three coups has passed.
    {"sg_statements.html", "delay", "", {"0: stake 0", "1: stake 0", "2: stake 0", "3: bets EC01 1"}},
    // Doubling after losses stops at 16; a win sets one piece again.
    {"sg_statements.html", "doubling", "",
     {"3: stake 1 EC01x1", "4: stake 2 EC01x2", "5: stake 4 EC01x4", "6: stake 8 EC01x8", "7: stake 16 EC01x16",
      "8: stake 16 EC01x16", "9: stake 16 EC01x16", "10: stake 1 EC01x1"}},
    // One piece less after each win, never below 2; the count goes up when it
    // would have gone below.
    {"sg_statements.html", "bound", "AL:\nMESSAGE ON;\nMESSAGE(CO01);",
     {"2: stake 3 EC01x3", "3: stake 2 EC01x2", "3: message Spieler: 1 CO01: 0", "10: stake 2 EC01x2",
      "10: message Spieler: 1 CO01: 1"}},
    // Four pieces, one piece (nothing below 1), a slot never set doubled
    // (one piece), three pieces.
    {"sg_values.html", "units", "", {"13: bets EC01 4, EC01 1, EC02 1, PL17 3"}},
    {"sg_values.html", "counters", "AL:\nMESSAGE ON;\nMESSAGE(CO05,CO06);",
     {"13: message Spieler: 1 CO05: 0 CO06: 9"}},
    // Nothing hit yet: the lowest code is the most frequent, the highest the
    // rarest.
    {"sg_values.html", "tie", "", {"0: bets EC01 1, EC06 1, DZ03 1, DZ02 1, DZ01 1"}},
    // Nothing fallen yet when switched on: every dozen is the rarest.
    {"sg_conditions.html", "nothing-fallen", "", {"0: bets DZ01 1, DZ02 1, DZ03 1"}},
    // A signal after AND IF: nothing while the counter is below five, then
    // the rarest dozen of 0 3 2 20 22.
    {"sg_conditions.html", "counted-signal", "",
     {"0: stake 0", "1: stake 0", "2: stake 0", "3: stake 0", "4: stake 0", "5: bets DZ03 1"}},
    // The series' pieces: 9 + 6 + 5 + 4.
    {"bet_codes.html", "series-example", "",
     {"13: bets GS 1, KS 1, OR 1, ZS 1",
      "13: stake 24 PL01x1 PL26x1 CH03x1 CH07x1 CH08x1 CH09x1 CH15x2 CH16x1 CH17x1 CH20x1 CH21x1 CH22x1 CH30x1 "
      "CH34x1 CH35x2 CH36x1 CH43x1 CH52x1 TP02x2 CA18x2"}},
};

// When the faults whose comment says so are refused: the coup after which
// the game reports them (0: when it is switched on).
struct refusal_time
{
    const char *id;
    int coup;
};

const refusal_time refusal_times[] = {
    // A statement's build is checked when it is first reached: THEN after
    // UZ in the start section when the game is switched on, in the general
    // section after coup 1.
    {"then-after-uz-start", 0},
    {"then-after-uz", 1},
    // NOT IN behind AND IF only once the conditions before it hold.
    {"not-in-behind-and-if", 5},
};

} // namespace

class tst_help_reference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!engine_texts().isEmpty());
        Singleton<setting>::instance()->set_zero_handling(true);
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
            if (block.runs())
                shown[block.table_form()] += block.code + QLatin1Char('\n');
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

    void examples_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("numbers");
        for (const QString &language : languages) {
            int n = 0;
            for (const code_block &block : code_blocks(language)) {
                ++n;
                if (block.runs())
                    QTest::addRow("%s %s %d", qPrintable(language), qPrintable(block.page), n)
                        << block.file << block.table_form() << permanence(language, block.page);
            }
        }
    }

    // Every statement of an example compiles, also one its run never reaches.
    void examples_pass_data() { examples_data(); }
    void examples_pass()
    {
        QFETCH(QString, file);
        QFETCH(int, table_form);
        set_table_form(table_form);
        const QString refused = refusal(example_file(file));
        QVERIFY2(refused.isEmpty(), qPrintable(refused + QLatin1String("\n") + file));
    }

    // An example pasted as the pages say runs through the pages' permanence:
    // it may stop, but no error ends it (a condition on a throw that has not
    // fallen yet, say, in a game that runs before the first number).
    void examples_run_data() { examples_data(); }
    void examples_run()
    {
        QFETCH(QString, file);
        QFETCH(int, table_form);
        QFETCH(QList<int>, numbers);
        QVERIFY(numbers.size() >= 20);
        const game_run run = run_game(file, table_form, numbers);
        QVERIFY2(run.faults.isEmpty(), qPrintable(run.faults.join(QLatin1Char('\n'))));
        for (const systemgame_table::report &report : run.reports)
            QVERIFY2(report.info.status == 8, qPrintable(QStringLiteral("coup %1: %2 (line %3)\n%4")
                                                             .arg(report.coup)
                                                             .arg(report.info.message)
                                                             .arg(report.info.line)
                                                             .arg(file)));
    }

    void examples_show_what_they_say_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QStringList>("seen");
        for (const QString &language : languages)
            for (const claim &c : claims)
                QTest::addRow("%s %s %s", qPrintable(language), c.page, c.id)
                    << language << QString::fromLatin1(c.page) << QString::fromLatin1(c.id)
                    << QString::fromLatin1(c.probe) << c.seen;
    }
    void examples_show_what_they_say()
    {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QString, id);
        QFETCH(QString, probe);
        QFETCH(QStringList, seen);
        const code_block block = block_with_id(language, page, id);
        QVERIFY(!block.page.isEmpty());
        QVERIFY(block.runs());
        const game_run run = run_game(block.file + QLatin1Char('\n') + probe, block.table_form(),
                                      permanence(language, page));
        for (const QString &line : seen)
            QVERIFY2(run.seen.contains(line), qPrintable(line + QLatin1String(" not in\n") + run.seen.join(QLatin1Char('\n'))));
    }

    // A fault shown under a message gives that message, at the check, when
    // its statement is compiled or when it runs, in the page's language,
    // pasted as the pages say and played on the pages' permanence.
    void faults_give_their_message_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("message");
        for (const QString &language : languages) {
            int n = 0;
            for (const code_block &block : code_blocks(language)) {
                ++n;
                if (block.is("fault"))
                    QTest::addRow("%s %s %d", qPrintable(language), qPrintable(block.page), n)
                        << language << block.file << block.table_form() << permanence(language, block.page)
                        << block.message;
            }
        }
    }
    void faults_give_their_message()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(int, table_form);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, message);
        QScopedPointer<english_translation> english(language == QLatin1String("en") ? new english_translation
                                                                                    : nullptr);
        const game_run run = run_game(file, table_form, numbers);
        QVERIFY2(!run.reports.isEmpty(), qPrintable(file));
        QString reported = run.reports.first().info.message.simplified();
        QString expected = QRegularExpression::escape(QString(message).replace(QStringLiteral("…"), QStringLiteral("ARGUMENTHERE")))
                               .replace(QStringLiteral("ARGUMENTHERE"), QStringLiteral(".+"));
        QVERIFY2(QRegularExpression(QStringLiteral("\\A") + expected + QStringLiteral("\\z")).match(reported).hasMatch(),
                 qPrintable(reported + QLatin1String(" / ") + message));
    }

    void faults_come_when_they_say_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("coup");
        for (const QString &language : languages)
            for (const refusal_time &t : refusal_times)
                QTest::addRow("%s %s", qPrintable(language), t.id) << language << QString::fromLatin1(t.id) << t.coup;
    }
    void faults_come_when_they_say()
    {
        QFETCH(QString, language);
        QFETCH(QString, id);
        QFETCH(int, coup);
        const QString page = QStringLiteral("sg_errors.html");
        const code_block block = block_with_id(language, page, id);
        QVERIFY(!block.page.isEmpty());
        QVERIFY(block.is("fault"));
        const game_run run = run_game(block.file, block.table_form(), permanence(language, page));
        QVERIFY2(!run.reports.isEmpty(), qPrintable(block.file));
        QCOMPARE(run.reports.first().coup, coup);
    }

    // Every message of the check and the run, in both languages.
    void every_message_explained_data() { languages_data(); }
    void every_message_explained()
    {
        QFETCH(QString, language);
        static const QRegularExpression heading(message_heading, QRegularExpression::DotMatchesEverythingOption);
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

    // The keyword index: every form the token tables know (taken from the
    // tables themselves) is the text of a link there, and every link leads
    // to a place that exists on a page of the same language.
    void keyword_index_data() { languages_data(); }
    void keyword_index()
    {
        QFETCH(QString, language);
        static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">(.*?)</a>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        const QString index = page_text(language, QStringLiteral("sg_keywords.html"));
        QVERIFY(!index.isEmpty());

        QStringList texts;
        QStringList broken;
        QRegularExpressionMatchIterator it = link.globalMatch(index);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            texts << unescape(QString(m.captured(2)).remove(markup)).simplified();
            const QString page = m.captured(1).section(QLatin1Char('#'), 0, 0);
            const QString anchor = m.captured(1).section(QLatin1Char('#'), 1);
            const QString target = page_text(language, page.isEmpty() ? QStringLiteral("sg_keywords.html") : page);
            if (target.isEmpty() || (!anchor.isEmpty() && !target.contains(QStringLiteral("id=\"%1\"").arg(anchor))))
                broken << m.captured(1);
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));

        system_pattern *patterns = Singleton<system_pattern>::instance();
        const QStringList sources = patterns->section_patterns + patterns->keyword_patterns
                                    + patterns->condition_patterns + patterns->argument_patterns
                                    + patterns->playtable_patterns + patterns->value_patterns
                                    + system_pattern::jeton_sources(0) + system_pattern::jeton_sources(1)
                                    + patterns->american_patterns + patterns->french_patterns;
        QStringList missing;
        for (const QString &source : sources) {
            const QRegularExpression pattern(source, QRegularExpression::CaseInsensitiveOption);
            if (std::none_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return pattern.match(t).hasMatch(); }))
                missing << source;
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
        const QString shown = unescape(captured(page, QStringLiteral("<pre class=\"game\" id=\"%1-game\">(.*?)</pre>").arg(game)));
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
