#ifndef LOGGED_WARNINGS_H
#define LOGGED_WARNINGS_H

#include <QStringList>
#include <QtGlobal>

namespace corvane_test {

// Collects every warning (and worse) the program logs while it lives,
// instead of printing it; debug and info lines pass on as before.
class logged_warnings
{
public:
    logged_warnings();
    ~logged_warnings();
    logged_warnings(const logged_warnings &) = delete;
    logged_warnings &operator=(const logged_warnings &) = delete;

    QStringList messages() const;

private:
    QtMessageHandler previous;
};

} // namespace corvane_test

#endif // LOGGED_WARNINGS_H
