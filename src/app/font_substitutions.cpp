/*
 * Registers free fallback families for three Windows font names: two sans families for Segoe UI
 * and Arial, and two monospace families for Courier New.
 */
#include "app/font_substitutions.h"

#include <QFont>
#include <QStringList>

void install_font_substitutions()
{
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList mono = {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
}
