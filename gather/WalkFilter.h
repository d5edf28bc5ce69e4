#pragma once

#include "gather/ExcludeRules.h"
#include "gather/FileFilters.h"
#include "gather/GitIgnore.h"

#include <QString>

// What a folder walk leaves out besides the mask, as the user chose it: folders and
// files by pattern, what .gitignore files ignore, binary files, and files outside the
// size and date bounds (folders are entered all the same). All off, it leaves out
// nothing.
struct WalkOptions
{
    QString excludePatterns; // ExcludeRules' line; empty: none
    bool gitIgnore = false;
    bool skipBinary = false;
    FileFilters fileFilters;

    bool leavesOutAnything() const
    {
        return !ExcludeRules(excludePatterns).isEmpty() || gitIgnore || skipBinary || !fileFilters.isEmpty();
    }
};

// The options applied to one walk from its start folder down. The walk asks before it
// enters a folder and before it takes a file, and says when it enters and leaves a
// folder, so that each folder's .gitignore is read as the walk gets there.
class WalkFilter
{
public:
    WalkFilter(const WalkOptions &options, const QString &startFolder);

    bool entersFolder(const QString &folder) const;
    void enter(const QString &folder);
    void leave();
    bool takesFile(const QString &file) const;

private:
    QString relative(const QString &path) const;

    ExcludeRules m_exclude;
    bool m_gitIgnore = false;
    bool m_skipBinary = false;
    FileFilters m_fileFilters;
    QString m_start;
    GitIgnoreStack m_ignores;
};
