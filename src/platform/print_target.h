#ifndef PRINT_TARGET_H
#define PRINT_TARGET_H

#include <QPrinter>

#include <memory>

// Where a print job goes. The program prints on the system's default printer
// without asking; a test installs its own target (a PDF file in its folder,
// or a machine that has no printer), so that no test needs a printer.
class print_target
{
public:
    virtual ~print_target();

    // A printer for the default printer in the given resolution mode, or
    // nullptr when the machine has none.
    virtual std::shared_ptr<QPrinter> default_printer(QPrinter::PrinterMode mode) = 0;

    // The installed target; the system's printers unless a test put its own
    // in place. install(nullptr) restores the system's.
    static print_target &current();
    static void install(print_target *target);
};

class system_print_target : public print_target
{
public:
    std::shared_ptr<QPrinter> default_printer(QPrinter::PrinterMode mode) override;
};

#endif // PRINT_TARGET_H
