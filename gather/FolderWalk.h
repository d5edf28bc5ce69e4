#pragma once

#include <QString>
#include <QStringList>

struct ScanState;
class WalkFilter;

// What the recursive folder walk works on: the main window's folder list, file list
// and replace list, and the moments it lets events through. The walk itself knows no
// widgets, so it can be driven over a model as well as over the real browser.
class FolderWalkHost
{
public:
    virtual ~FolderWalkHost() = default;

    // The folder list's open folder; moving it makes the file list follow.
    virtual QString openFolder() const = 0;
    virtual void moveFolderList(const QString &folder) = 0;
    virtual int subfolderCount() const = 0;
    virtual QString subfolderPath(int index) const = 0;
    // The file list: the open folder's files that match the mask, as it read them.
    virtual QStringList fileNames() const = 0;

    virtual int entryCount() const = 0;
    virtual void appendEntry(const QString &entry) = 0;
    // The count label refreshed and drawn, once per folder.
    virtual void folderDone() = 0;
    virtual void tellListFull() = 0;

    // The record the walk reads and sets: stopScan, scanActive, textFilterOn.
    virtual ScanState &state() = 0;

    // Lets pending events run. Returns false when the program is ending: the walk then
    // gives up at once and touches nothing more.
    virtual bool letEventsThrough() = 0;

    // The content test of the filtered scan, for one file.
    virtual bool passesContentTest(const QString &path) = 0;
    // Whether the walk asks passesContentTest for its files: in the filtered scan, or
    // where the host tests binary files its own way instead of the walk filter.
    virtual bool testsContent();

    // What the walk leaves out besides the mask (exclusions, .gitignore, binary files):
    // such folders are not entered, such files not added. Null: nothing.
    virtual WalkFilter *walkFilter() { return nullptr; }
};

// The replace list holds at most this many entries.
constexpr int kMaxReplaceEntries = 32767;

// Scans one folder: its subfolders from the last to the first, then its own files.
// True means abandon (a stop, a full list, the program ending).
bool ScanFolder(FolderWalkHost &host, const QString &folder, const QString &returnFolder);
