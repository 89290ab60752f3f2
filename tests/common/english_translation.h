#ifndef ENGLISH_TRANSLATION_H
#define ENGLISH_TRANSLATION_H

#include <QTranslator>

// The program's English translation, installed for the lifetime of the
// object, with the language-change events already delivered to every window.
class english_translation
{
public:
    english_translation();
    ~english_translation();

    bool loaded() const { return is_loaded; }

private:
    QTranslator translator;
    bool is_loaded = false;
};

#endif // ENGLISH_TRANSLATION_H
