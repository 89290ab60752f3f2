/*
 * Reads a collective load file whole and splits it into lines. Each non-empty line becomes either
 * the description or an entry path, and each entry is looked up on disk to go into the existing or
 * the missing list.
 */
#include "coups/collective_load_file.h"

#include <QFileInfo>

#include "platform/text_decoding.h"
#include "platform/whole_file_read.h"

namespace collective_load_file {

bool is_description(const QString &line)
{
    return line.contains(QLatin1String("(*")) || line.startsWith(QLatin1String("//"));
}

QString entry_path(const QString &absolute_folder, const QString &line)
{
    // "C:\data\a.inp" holds a ':' and stays as written, backslashes included; "sub\a.inp" below
    // "/data" becomes "/data/sub/a.inp".
    if (line.startsWith(QLatin1Char('/')) || line.contains(QLatin1Char(':')))
        return line;
    QString relative = line;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return absolute_folder + QLatin1Char('/') + relative;
}

group_loadfile_info read(const QString &path)
{
    group_loadfile_info info;
    const QFileInfo file(path);
    QString text;
    // A missing file returns with an empty error; a failed read leaves read_all's error in info.
    if (!file.exists())
        return info;
    if (!text_file::read_all(path, &text, &info.error, size_limit))
        return info;

    const QString folder = file.absolutePath();
    for (const QString &line : text_file::split_lines(text)) {
        if (line.isEmpty())
            continue;
        if (is_description(line)) {
            // Each description line replaces the one before.
            info.description = line;
            continue;
        }
        const QString entry = entry_path(folder, line);
        if (QFileInfo::exists(entry))
            info.existing_files.append(entry);
        else
            info.missing_files.append(entry);
    }
    return info;
}

} // namespace collective_load_file
