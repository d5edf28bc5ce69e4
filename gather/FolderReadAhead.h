#pragma once

#include "gather/FolderReading.h"

#include <QString>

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
