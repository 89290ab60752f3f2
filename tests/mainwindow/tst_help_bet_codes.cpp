/*
 * Checks help_bet_codes: the table of bet codes with the numbers each code wins on the French and
 * the American table, the expansion of the code markers in the German and English help pages into
 * table rows, and that the help viewer shows a page already filled in. numbers_text writes a row's
 * numbers in the form the data rows spell out, so each code can be compared as one string per
 * table.
 */
#include <QFile>
#include <QTextBrowser>

#include "common/test_main.h"
#include "mainwindow/help_bet_codes.h"
#include "mainwindow/help_viewer.h"

namespace {

// form 0 is the French table and 1 the American, as the test uses them. Double zero is held as 37
// and written "00", so EN37's American entry {1, 27, 37} reads "1, 27, 00". A bet the table lacks
// reads "–", and numbers keep the order stored.
QString numbers_text(const help_bet_codes::code_row &row, int form)
{
    if (!row.exists[form])
        return QStringLiteral("–");
    QStringList numbers;
    for (const int n : row.numbers[form])
        numbers << (n == 37 ? QStringLiteral("00") : QString::number(n));
    return numbers.join(QStringLiteral(", "));
}

} // namespace

class tst_help_bet_codes : public QObject
{
    Q_OBJECT

private slots:
    // The numbers each code wins, as the casino's wheels and layouts have
    // them; "–" where the table has no such bet.
    void rows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QString>("american");
        QTest::newRow("plein") << "PL17" << "17" << "17";
        QTest::newRow("zero") << "PL00" << "0" << "0";
        QTest::newRow("double zero") << "PL37" << "–" << "00";
        QTest::newRow("red") << "EC03" << "1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36"
                             << "1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36";
        QTest::newRow("final") << "FI05" << "5, 15, 25, 35" << "5, 15, 25, 35";
        // The neighbours of 17 come from each wheel's order of numbers, so the two tables differ.
        QTest::newRow("neighbours differ by wheel") << "EN17" << "17, 25, 34" << "5, 17, 32";
        QTest::newRow("neighbours of 00") << "EN37" << "–" << "1, 27, 00";
        QTest::newRow("voisins") << "GS" << "0, 2, 3, 4, 7, 12, 15, 18, 19, 21, 22, 25, 26, 28, 29, 32, 35" << "–";
        QTest::newRow("jeu zero") << "ZS" << "0, 3, 12, 15, 26, 32, 35" << "–";
    }
    void rows()
    {
        QFETCH(QString, code);
        QFETCH(QString, french);
        QFETCH(QString, american);
        const QVector<help_bet_codes::code_row> all = help_bet_codes::rows();
        // A code that is missing from rows() leaves row at cend, which the QVERIFY below reports
        // before it is dereferenced.
        const auto row = std::find_if(all.cbegin(), all.cend(),
                                      [&](const help_bet_codes::code_row &r) { return r.code == code; });
        QVERIFY(row != all.cend());
        QCOMPARE(numbers_text(*row, 0), french);
        QCOMPARE(numbers_text(*row, 1), american);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("English") << "en";
    }
    // Every code is listed on the page, once, and no marker is left.
    void pages()
    {
        QFETCH(QString, language);
        QFile file(QStringLiteral(":/help/%1/bet_codes.html").arg(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // expand fills the page's markers with rows; any "<!--codes" left over would be a marker
        // that was not replaced.
        const QString page = QString::fromUtf8(help_bet_codes::expand(file.readAll()));
        QVERIFY(!page.contains(QLatin1String("<!--codes")));
        const QVector<help_bet_codes::code_row> all = help_bet_codes::rows();
        // This guards the loop below from passing on an empty or cut-off table.
        QVERIFY(all.size() > 200);
        for (const help_bet_codes::code_row &row : all)
            QCOMPARE(page.count(QStringLiteral("<tr><td><code>%1</code></td>").arg(row.code)), 1);
    }

    // The help window shows the page with its tables filled in.
    void shown_in_the_help()
    {
        help_viewer viewer;
        viewer.show_page(QUrl(QStringLiteral("qrc:/help/de/bet_codes.html")));
        const QString text = viewer.browser()->document()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("PL17")));
        // "5, 17, 32" is the American EN17 entry, which only appears once the viewer has expanded
        // the page.
        QVERIFY(text.contains(QStringLiteral("5, 17, 32")));
    }
};

CORVANE_TEST_MAIN(tst_help_bet_codes)
#include "tst_help_bet_codes.moc"
