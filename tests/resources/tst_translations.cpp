#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include <QFileInfo>

#include "common/test_main.h"

// Every German text of the program has its English form: an entry that
// lupdate added but nobody translated would show German in the English
// interface.
class tst_translations : public QObject
{
    Q_OBJECT

private slots:
    void every_entry_is_translated()
    {
        QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/translations/trans_en.ts"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                ++messages;
                const QString where = context + QLatin1String(": ") + source;
                QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), qPrintable(where));
                QVERIFY2(!xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty(), qPrintable(where));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(messages > 0);
    }

    // A text the code hands to a window, a message box or a file chooser
    // goes through the translation: a literal there shows one language in
    // both interfaces (the German load-file question in the English one,
    // "Print" in the German one). Read from the sources, statement by
    // statement; names and texts never shown are listed below.
    void texts_set_in_code_are_translated()
    {
        static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
        static const QRegularExpression sink(QStringLiteral(
            "\\b(setText|setWindowTitle|addButton|setPlaceholderText|setToolTip|setStatusTip|setTitle|setAxisTitle"
            "|set_chart_title|set_axis_title|setHeaderLabels|setHorizontalHeaderLabels|setVerticalHeaderLabels"
            "|addItems?|insertItem|setTabText|showMessage|ask|inform|warn|QwtText)\\s*\\("
            "|\\.(title|text|informative_text|caption|filter)\\s*=[^=]"));
        static const QRegularExpression literal(QStringLiteral(
            "\\b(QStringLiteral|QLatin1String|QString::fromUtf8|QString::fromLatin1)\\s*\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));
        static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{3,}"));
        // The program's name, and the title of a bar series no legend shows.
        const QStringList names{QStringLiteral("Corvane"), QStringLiteral("Page Hits")};
        QStringList untranslated;
        int sources = 0;
        QDirIterator files(QStringLiteral(CORVANE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++sources;
            QString code = QString::fromUtf8(file.readAll());
            code.remove(comment);
            for (const QString &statement : code.split(QRegularExpression(QStringLiteral("[;{}]")))) {
                if (!statement.contains(sink))
                    continue;
                QRegularExpressionMatchIterator it = literal.globalMatch(statement);
                while (it.hasNext()) {
                    const QString text = it.next().captured(2);
                    if (text.startsWith(QLatin1String(":/")) || !text.contains(word) || names.contains(text))
                        continue;
                    untranslated << QFileInfo(file.fileName()).fileName() + QStringLiteral(": ") + text;
                }
            }
        }
        QVERIFY(sources > 100);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("\n"))));
    }

    void compiled_translation_lies_beside_the_program()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/");
        QTranslator english;
        QVERIFY(english.load(folder + QStringLiteral("trans_en.qm")));
        QCOMPARE(english.translate("Options", "Einstellungen"), QStringLiteral("Settings"));
        QTranslator toolkit_german;
        QVERIFY(toolkit_german.load(folder + QStringLiteral("qtbase_de.qm")));
    }
};

CORVANE_TEST_MAIN(tst_translations)
#include "tst_translations.moc"
