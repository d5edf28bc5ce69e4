#include "gather/FolderReadAhead.h"

#include "gather/WalkFilter.h"

bool walkFoldersAhead(const QString &folder, const NameMask &mask, WalkFilter *filter,
                      const std::function<bool()> &beforeFolder,
                      const std::function<bool(const QString &, const FolderEntries &)> &files)
{
    if (!beforeFolder())
        return false;
    if (filter)
        filter->enter(folder);
    const FolderEntries entries = readFolderAhead(folder, mask);
    // Below the root, "usr" becomes "/usr", not "//usr".
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    bool going = true;
    // The listing tells links apart already; a folder removed since reads as empty.
    for (qsizetype k = entries.subfolders.names.size(); going && k >= 1; --k) {
        const QString sub = prefix + entries.subfolders.names.at(k - 1);
        if (!entries.subfolders.isLink.at(k - 1) && (!filter || filter->entersFolder(sub)))
            going = walkFoldersAhead(sub, mask, filter, beforeFolder, files);
    }
    going = going && files(folder, entries);
    // Reached even when a callback ended the walk, so every enter() gets its leave().
    if (filter)
        filter->leave();
    return going;
}
