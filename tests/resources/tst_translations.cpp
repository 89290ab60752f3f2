#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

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
