#pragma once

#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One hit as the run met it.
struct PageHit
{
    qsizetype pair = 0;        // a set's pair that found it (0 without a set)
    qsizetype sourceStart = 0; // 0-based, in UTF-16 units of the page's text as read (a
                               // set's later pair: as the pair before left it)
    qsizetype length = 0;      // of the match, in the same units
    qsizetype position = 0;    // 1-based, in the text as it stood when found (as the log has it)
    qsizetype line = 1;        // 1-based line of the page as read ("\r\n", "\n" or a lone "\r" end one)
    qsizetype column = 1;      // 1-based, in characters (a surrogate pair is one)
    QString match;
    QString replacement;       // what takes its place when it is changed
    bool changed = false;      // the run changes it (never in SAFE mode)
};

// One page the run is done with.
struct PageOutcome
{
    int entry = -1; // its place in the replace list
    QString path;
    FileSnapshot snapshot; // as the run read it
    std::vector<PageHit> hits;
    bool written = false;  // its new text reached the disk; never in a preview
    // A preview's page only: the bytes as read, and as the run would write them.
    QByteArray oldBytes;
    QByteArray newBytes;
};

// What a run tells about its pages, and the answers of a run whose hits are chosen
// beforehand. Handed to FindReplaceRun::setWatcher before the run starts.
class RunWatcher
{
public:
    virtual ~RunWatcher() = default;
    // A preview: the run writes nothing, keeps no history and logs nothing; each page's
    // new bytes go to pageDone.
    virtual bool previewOnly() const { return false; }
    // Whether the run takes on the page as it has just read it; a page that is not as it
    // was when its hits were chosen is left alone and reported as changed on disk.
    virtual bool takesPage(int entry, const FileSnapshot &snapshot)
    {
        (void)entry;
        (void)snapshot;
        return true;
    }
    // Change (true) or Skip (false) at a hit, in place of the question; nothing: the run
    // asks as it always does.
    virtual std::optional<bool> answer(int entry, const PageHit &hit)
    {
        (void)entry;
        (void)hit;
        return std::nullopt;
    }
    // In list order, once it is known whether the page's new text is on disk.
    virtual void pageDone(PageOutcome &&page) = 0;
};
