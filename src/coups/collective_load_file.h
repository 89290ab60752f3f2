#ifndef COLLECTIVE_LOAD_FILE_H
#define COLLECTIVE_LOAD_FILE_H

#include <QString>
#include <QStringList>

// What a collective load file (*.snp) lists.
struct group_loadfile_info
{
    QString description;          // the last description line, as read
    QStringList missing_files;    // listed entries that name nothing existing, in file order
    QStringList existing_files;   // listed entries that exist, in file order
    QString error;                // why the file could not be read (too large, no regular file ...); empty when read
};

// A collective load file names one load file a line; lines that contain
// "(*" or begin with "//" describe the collection. Lines are not trimmed:
// blanks belong to the name. Relative names are taken below the collective
// file's folder, with "\" read as a folder separator; a name that begins
// with "/" or holds a ":" (a drive letter) is used unchanged. Empty lines are
// skipped. A missing or unreadable file gives an empty result.
namespace collective_load_file {

// A larger file is refused (info.error): 1 MiB names ten thousand load files
// and more, years of a table's days, while every name is looked up on disk
// and the load-file dialog counts every file it names before it shows again.
constexpr qint64 size_limit = 1024 * 1024;

group_loadfile_info read(const QString &path);

bool is_description(const QString &line);
QString entry_path(const QString &absolute_folder, const QString &line);

} // namespace collective_load_file

#endif // COLLECTIVE_LOAD_FILE_H
