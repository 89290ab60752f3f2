#include "common/english_translation.h"

#include <QCoreApplication>

english_translation::english_translation()
{
    is_loaded = translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/trans_en.qm"));
    if (is_loaded)
        QCoreApplication::installTranslator(&translator);
    // The windows hear of the new language through posted events.
    QCoreApplication::processEvents();
}

english_translation::~english_translation()
{
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
}
