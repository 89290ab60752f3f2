#ifndef PRINT_TARGETS_H
#define PRINT_TARGETS_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

#include "platform/print_target.h"

// Print targets for tests, installed for their lifetime.

// Every job becomes a PDF file "print_<n>.pdf" (n from 1) in the folder; the
// printers are kept, so that a test can read what the job set on them.
class pdf_print_target : public print_target
{
public:
    explicit pdf_print_target(const QString &folder = QString());   // empty: the working folder
    ~pdf_print_target() override;

    std::shared_ptr<QPrinter> default_printer(QPrinter::PrinterMode mode) override;

    QString file(int job) const;                      // job from 1
    static int page_count(const QByteArray &pdf);

    QString folder;
    QList<std::shared_ptr<QPrinter>> printers;
};

// A machine without a default printer.
class no_printer_target : public print_target
{
public:
    no_printer_target();
    ~no_printer_target() override;

    std::shared_ptr<QPrinter> default_printer(QPrinter::PrinterMode mode) override;

    int asked = 0;
};

#endif // PRINT_TARGETS_H
