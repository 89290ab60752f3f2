/*
 * Print targets for tests that install themselves as the process's print target when built and
 * remove themselves when destroyed; one turns each job into a numbered PDF file, the other reports
 * that there is no printer.
 */
#include "common/print_targets.h"

#include <QDir>
#include <QRegularExpression>

pdf_print_target::pdf_print_target(const QString &folder)
    : folder(folder.isEmpty() ? QDir::currentPath() : folder)
{
    print_target::install(this);
}

pdf_print_target::~pdf_print_target()
{
    print_target::install(nullptr);
}

std::shared_ptr<QPrinter> pdf_print_target::default_printer(QPrinter::PrinterMode mode)
{
    auto printer = std::make_shared<QPrinter>(mode);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The job number is the count of earlier printers plus one, so the first job writes
    // print_1.pdf and the second print_2.pdf.
    printer->setOutputFileName(file(printers.size() + 1));
    printers << printer;
    return printer;
}

QString pdf_print_target::file(int job) const
{
    return QDir(folder).filePath(QStringLiteral("print_%1.pdf").arg(job));
}

int pdf_print_target::page_count(const QByteArray &pdf)
{
    // The lookahead keeps /Type /Pages, the page-tree node, from counting as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int pages = 0;
    // The whole file: it holds NUL bytes, at which QString::fromLatin1(QByteArray) stops.
    auto it = page.globalMatch(QString::fromLatin1(pdf.constData(), pdf.size()));
    while (it.hasNext()) {
        it.next();
        ++pages;
    }
    return pages;
}

no_printer_target::no_printer_target()
{
    print_target::install(this);
}

no_printer_target::~no_printer_target()
{
    print_target::install(nullptr);
}

std::shared_ptr<QPrinter> no_printer_target::default_printer(QPrinter::PrinterMode)
{
    ++asked;
    // Counts each request and gives no printer.
    return nullptr;
}
