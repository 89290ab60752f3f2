#ifndef RECOVERY_MODEL_H
#define RECOVERY_MODEL_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The recovery file of runs kept at the program's end, and what a start
// makes of it, written down a second time apart from the program's reader
// (coups/run_recovery) on text_model's lines:
//
// - a record begins at each line that begins with "@@ "; the text in front
//   of the first such line is a record of its own unless it is blank;
// - a record is a run for a year file when the rest of its "@@ " line,
//   percent-decoded (by the toolkit, as the program writes it), names a file
//   of the working folder (relative to it, or absolute) whose name is
//   exactly "Stat", four digits of a year from 1 and ".log", and when its
//   other lines are a year block: a header beginning with "::  ", then rows
//   and empty lines; a row is entries (" 0", "00" for the double zero, "01"
//   to "36", "--" for a hand change) with one blank between two;
// - such a run's block (its lines after the "@@ " line, each ending with a
//   line end) waits for its year file; the same block twice for one file is
//   one run. The blocks waiting for a year file, in their order, are dealt
//   with at once: a block's bytes are UTF-8, or Windows-1252 where that
//   holds the block; a file whose bytes end, from the start of a line, with
//   a beginning of a block's bytes that is not all of them (what an append
//   cut off leaves) has that end cut off first; the blocks the file then
//   ends with whole, one after the other from the start of a line, are
//   there already; the others are appended in their order, a last line
//   without a line end getting one first; the bytes are text_model's
//   appending;
// - every other record stays in the recovery file as it stood (each line
//   ending with a line feed, UTF-8), and the file goes when none is left.
namespace recovery_model {

struct record
{
    QString text;        // the record's lines, each ending with "\n"
    QString year_file;   // the name of its year file; empty when it names none of the working folder
    QString block;       // the year block; empty when the record holds none

    bool appendable() const { return !year_file.isEmpty() && !block.isEmpty(); }
};

// The records of a recovery file's bytes lying in `folder`, the working folder.
QList<record> read(const QByteArray &bytes, const QString &folder);

// The year file's bytes once a start has dealt with `blocks`, those waiting
// for it in their order, each once.
QByteArray appended(const QByteArray &year_file, const QStringList &blocks);

// The recovery file's bytes that keep `records`.
QByteArray kept(const QList<record> &records);

} // namespace recovery_model

#endif // RECOVERY_MODEL_H
