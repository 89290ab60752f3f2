#include <QFile>
#include <QImage>

#include "common/test_main.h"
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

    void every_picture_is_embedded()
    {
        for (const picture_painter &p : registered_pictures())
            QVERIFY2(QFile::exists(p.resource), qPrintable(p.resource));
    }
};

CORVANE_TEST_MAIN(tst_pictures)
#include "tst_pictures.moc"
