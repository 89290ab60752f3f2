#ifndef RESTRICTED_SYSTEM_H
#define RESTRICTED_SYSTEM_H

#include "platform/descriptor_files.h"

namespace corvane_test {

// The program acts as a system without /proc, without files in memory or
// with files in memory that may not run, for the lifetime of the object.
class restricted_system
{
public:
    explicit restricted_system(descriptor_files::lack what) { descriptor_files::pretend_lack(what); }
    ~restricted_system() { descriptor_files::pretend_lack(descriptor_files::lack::nothing); }
    restricted_system(const restricted_system &) = delete;
    restricted_system &operator=(const restricted_system &) = delete;
};

} // namespace corvane_test

#endif // RESTRICTED_SYSTEM_H
