#pragma once

#include <QCoreApplication>

// One store of painted pixels per kind, made on first use and freed with
// the application: the fonts and pictures it holds must not outlive the
// toolkit.
template <typename T>
class kept_until_application_ends
{
public:
    static T &get()
    {
        if (!made) {
            made = new T;
            qAddPostRoutine([] {
                delete made;
                made = nullptr;
            });
        }
        return *made;
    }

    // The store if it has been made; asking makes none.
    static const T *existing() { return made; }

private:
    static inline T *made = nullptr;
};
