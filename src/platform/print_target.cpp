#include "platform/print_target.h"

#include <QPrinterInfo>

namespace {
print_target *installed = nullptr;
}

print_target::~print_target() = default;

print_target &print_target::current()
{
    static system_print_target system;
    return installed ? *installed : system;
}

void print_target::install(print_target *target)
{
    installed = target;
}

// Without a default printer the toolkit would still hand out a printer that
// writes nowhere; the caller is told there is none instead.
std::shared_ptr<QPrinter> system_print_target::default_printer(QPrinter::PrinterMode mode)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_shared<QPrinter>(info, mode);
}
