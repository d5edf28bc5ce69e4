#pragma once

#include "gather/FolderReading.h"
#include "platform/WorkerPool.h"

#include <QString>

#include <atomic>
#include <functional>

class WalkFilter;
struct WalkOptions;

// The scan's walk from `folder` down, on any thread, for what runs ahead of it: each
// folder read with readFolderAhead (after `beforeFolder`), its subfolders walked from
// the last to the first (links, and what `filter` leaves out, not entered), then
// `files` given the folder's entries. False as soon as a callback returns false.
bool walkFoldersAhead(const QString &folder, const NameMask &mask, WalkFilter *filter,
                      const std::function<bool()> &beforeFolder,
                      const std::function<bool(const QString &, const FolderEntries &)> &files);

// Reads the folders of a scan from `start` down a few folders ahead of the browser's
// own reading, on a thread of its own, so that the browser lists find them read. Ends
// when it is destroyed, and the listings it read and the browser did not take are
// given up.
class FolderReadAhead
{
public:
    FolderReadAhead(const QString &start, const QString &mask, const WalkOptions &options);
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead &) = delete;
    FolderReadAhead &operator=(const FolderReadAhead &) = delete;

private:
    std::atomic<bool> m_stop{false};
    WorkerPool m_reader;
};
