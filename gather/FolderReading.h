#pragma once

#include <QString>
#include <QStringList>

// Reading one folder for the browser lists: one pass of readdir for its subfolders
// and files, a stat only for entries whose kind the folder entry does not tell
// (links, unknown types), and the names sorted without regard to case. Hidden (dot)
// entries are left out. A folder that cannot be read gives an empty listing with
// `readable` false. Recent listings of unchanged folders are reused (GUI thread only).

// A file-name mask: wildcards "*" and "?" matched against the whole name without
// regard to case; several masks separated by ";". A blank mask matches every name.
class NameMask
{
public:
    explicit NameMask(const QString &maskText = QString());
    bool matches(const QString &name) const;
    // For a name already folded with QString::toCaseFolded().
    bool matchesFolded(const QString &foldedName) const;

private:
    QStringList m_patterns; // case-folded, trimmed, non-empty
};

struct FolderListing
{
    QStringList names;
    QList<bool> isLink; // per name: reached through a symbolic link
    bool readable = true;
};

// While one is held, the folder looked at last is taken as that look found it, not
// looked at again: the folder list opening a folder and the file list following it
// share one look, as they share one reading.
class OneLook
{
public:
    OneLook();
    ~OneLook();
    OneLook(const OneLook &) = delete;
    OneLook &operator=(const OneLook &) = delete;
};

// Subfolders of `folder` (links to folders included, flagged in isLink).
FolderListing readSubfolders(const QString &folder);
// Regular files of `folder` whose names match `mask`, and links to regular files.
// FIFOs, sockets and devices never appear and nothing is ever opened.
FolderListing readFiles(const QString &folder, const NameMask &mask);

// Both listings of a folder read afresh, as the two above give them, on any thread, for
// a walk ahead of the browser's in the same order: the browser lists take the folder's
// listing as it was read here when they come to the folder, if it is unchanged since.
struct FolderEntries
{
    FolderListing subfolders;
    FolderListing files;
};
FolderEntries readFolderAhead(const QString &folder, const NameMask &mask);
// Gives up the listings read ahead that the browser did not take: the walk ended.
void endReadingAhead();

// Case-insensitive name order; names equal but for case keep a fixed order.
bool nameLessWithoutCase(const QString &a, const QString &b);
