#ifndef SYSTEM_FILE_MODEL_H
#define SYSTEM_FILE_MODEL_H

#include <QList>
#include <QString>
#include <QStringList>

// The code lines a system file (*.syf) yields, written down a second time
// apart from the program's reader, so that a fuzz target can hold the reader
// to it line by line. Every line is trimmed first; a "//" cuts the line;
// then a "/*" with a "*/" after it on the line drops what lies between them
// (only that first pair), a "*/" in front of the first "/*" leaves the line
// as it is, and a "/*" without a "*/" opens a comment: what stands in front
// of it is code, and the comment runs to the first line holding "*/", whose
// rest after it is code as it stands (not searched for comments again). A
// "/*" inside an open comment is an error at the line where the comment
// began, and that line is code as it stands; so is a comment still open at
// the end. What is left of a line, trimmed, is a code line numbered by the
// line's place in the file, unless it is empty. Only the first error counts.
namespace system_file_model {

struct code_line
{
    int line_no = 0;
    QString text;

    bool operator==(const code_line &o) const { return line_no == o.line_no && text == o.text; }
};

struct result
{
    QList<code_line> lines;
    bool comment_error = false;
    int error_line = 0;       // where the comment began that was not closed
    QString error_text;       // that line, trimmed, without its "//" comment
};

result read(const QStringList &physical_lines);

QString describe(const QList<code_line> &lines);

} // namespace system_file_model

#endif // SYSTEM_FILE_MODEL_H
