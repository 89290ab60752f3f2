#ifndef CODE_LINE_H
#define CODE_LINE_H

#include <QString>
#include <QStringList>

// One line or statement of a system file. `text` is the trimmed line without
// comments after reading, one statement or section header after checking,
// and the compiled form once the statement has been run.
struct code_line
{
    int line_no = 0;        // 1-based physical line where the line or statement begins
    QString text;
    // Set when `text` holds the compiled form. An explicit flag, because a
    // MESSAGE text may itself contain the "|" that separates compiled tokens.
    bool compiled = false;
    // The compiled form split at "|" (empty parts skipped), kept so that a
    // coup does not split the text again.
    QStringList tokens;
    // The statement as written, kept once `text` holds the compiled form:
    // an error found in a later coup is shown in it.
    QString source;
};

#endif // CODE_LINE_H
