#include <QFile>
#include <QImage>
#include <QPainter>

#include "game/table_geometry.h"

#include "common/test_main.h"
#include "common/text_recorder.h"
#include "common/translation_table.h"
#include "picture_registry.h"

// The committed pictures must be what the painters draw now: a painter or
// constant changed without regenerating ("--target images") fails here.
class tst_pictures : public QObject
{
    Q_OBJECT

private slots:
    void committed_pictures_are_current_data()
    {
        QTest::addColumn<int>("index");
        const auto &pictures = registered_pictures();
        for (int i = 0; i < pictures.size(); ++i)
            QTest::newRow(qPrintable(pictures.at(i).resource)) << i;
    }

    void committed_pictures_are_current()
    {
        QFETCH(int, index);
        const picture_painter &p = registered_pictures().at(index);
        const QString committed = QStringLiteral(CORVANE_SOURCE_DIR "/src/resources/") + p.path();
        QImage on_disk(committed);
        QVERIFY2(!on_disk.isNull(), qPrintable(committed));
        const QImage painted = p.paint().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(on_disk.size(), painted.size());
        QVERIFY2(on_disk.convertToFormat(QImage::Format_ARGB32) == painted, qPrintable(p.resource));
    }

    void words_are_those_of_the_language_data()
    {
        QTest::addColumn<int>("index");
        const auto &pictures = registered_pictures();
        for (int i = 0; i < pictures.size(); ++i)
            if (pictures.at(i).draw)
                QTest::newRow(qPrintable(pictures.at(i).resource)) << i;
    }
    // Regression: the French table kept its German words in the English
    // interface. A picture shown in one language holds only texts of that
    // language; one shown in both only numbers and names.
    void words_are_those_of_the_language()
    {
        QFETCH(int, index);
        const picture_painter &p = registered_pictures().at(index);
        const translation_table german(translation_table::german);
        const translation_table english(translation_table::english);
        QVERIFY(german.loaded() && english.loaded());
        text_recorder recorder(p.size);
        {
            QPainter painter(&recorder);
            p.draw(painter);
        }
        QVERIFY2(!recorder.texts().isEmpty(), "a picture with words draws none");
        for (const QString &text : recorder.texts()) {
            QString foreign;
            if (p.language == QLatin1String("de"))
                foreign = german.foreign_words(text);
            else if (p.language == QLatin1String("en"))
                foreign = english.foreign_words(text);
            else
                foreign = german.foreign_words(text) + english.foreign_words(text);
            QVERIFY2(foreign.isEmpty(), qPrintable(p.language + QStringLiteral(": ") + text));
        }
    }

    // The table pictures exist in both languages, and the words differ.
    void tables_in_both_languages()
    {
        for (const int form : {0, 1}) {
            const QImage german(QLatin1String(table_geometry::table_picture(form, false)));
            const QImage english(QLatin1String(table_geometry::table_picture(form, true)));
            QVERIFY(!german.isNull() && !english.isNull());
            QVERIFY(german != english);
        }
    }

    void every_picture_is_embedded()
    {
        for (const picture_painter &p : registered_pictures())
            QVERIFY2(QFile::exists(p.resource), qPrintable(p.resource));
    }
};

CORVANE_TEST_MAIN(tst_pictures)
#include "tst_pictures.moc"
