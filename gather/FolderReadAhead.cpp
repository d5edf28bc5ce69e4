#include "gather/FolderReadAhead.h"

#include "gather/WalkFilter.h"

#include <optional>

bool walkFoldersAhead(const QString &folder, const NameMask &mask, WalkFilter *filter,
                      const std::function<bool()> &beforeFolder,
                      const std::function<bool(const QString &, const FolderEntries &)> &files)
{
    if (!beforeFolder())
        return false;
    if (filter)
        filter->enter(folder);
    const FolderEntries entries = readFolderAhead(folder, mask);
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    bool going = true;
    // The listing tells links apart already; a folder removed since reads as empty.
    for (qsizetype k = entries.subfolders.names.size(); going && k >= 1; --k) {
        const QString sub = prefix + entries.subfolders.names.at(k - 1);
        if (!entries.subfolders.isLink.at(k - 1) && (!filter || filter->entersFolder(sub)))
            going = walkFoldersAhead(sub, mask, filter, beforeFolder, files);
    }
    going = going && files(folder, entries);
    if (filter)
        filter->leave();
    return going;
}

FolderReadAhead::FolderReadAhead(const QString &start, const QString &mask, const WalkOptions &options)
{
    // Binary files, and files' sizes and dates, are not the folders' business.
    WalkOptions folderOptions = options;
    folderOptions.skipBinary = false;
    folderOptions.fileFilters = FileFilters();
    m_reader.start([this, start, mask, folderOptions] {
        std::optional<WalkFilter> filter;
        if (folderOptions.leavesOutAnything())
            filter.emplace(folderOptions, start);
        walkFoldersAhead(
            start, NameMask(mask), filter ? &*filter : nullptr, [this] { return waitToReadAhead(m_stop); },
            [](const QString &, const FolderEntries &) { return true; });
    });
}

FolderReadAhead::~FolderReadAhead()
{
    m_stop = true;
    wakeReadingAhead();
    m_reader.waitForDone();
    endReadingAhead();
}
