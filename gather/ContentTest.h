#pragma once

#include "gather/ContentMatch.h"

#include <QString>

// The filtered scan's test for one file: its whole text, read as a run reads it,
// contains the filter text (exact, or without regard to case). A file
// that cannot be read counts as empty; an empty text never passes, and an empty
// filter text lets every other file pass. The filter's lines are separated by '\n'
// and are taken in the file's own line-break style.
//
// A file of any size is tested: one larger than a run takes is read in blocks, with
// the same answer as if it were read whole (the same codec decision for the whole
// file, the same line-break style, a hit across two blocks found).
bool fileContainsText(const QString &path, const QString &filterText, Qt::CaseSensitivity compareMode);

// The same with the size above which a file is read in blocks, and the block size.
bool fileContainsText(const QString &path, const QString &filterText, Qt::CaseSensitivity compareMode, qint64 wholeFileLimit,
                      qint64 blockBytes);

// The test for every file of one scan, its filter prepared once; passes() may run on
// several threads at once. With skipBinary a binary file (BinaryContent) never passes,
// and only its first bytes are read.
class ContentTest
{
public:
    ContentTest(const QString &filterText, Qt::CaseSensitivity compareMode, bool skipBinary = false);
    // The test of a scan without a filter text that skips binary files: every file but a
    // binary one passes, as WalkFilter takes them (an empty or unreadable file passes,
    // for whoever reads it next reports it), and only its first bytes are read.
    static ContentTest textFilesOnly();
    bool passes(const QString &path) const;
    bool passes(const QString &path, qint64 wholeFileLimit, qint64 blockBytes) const;
    // The same for a file that a folder listing just showed as a regular file (or a
    // link to one), opened by its name in the open folder `folderFd`: the listing stands
    // in for the look before opening, and the name is not looked up from the root again.
    bool passesListed(int folderFd, const QByteArray &encodedName, const QString &path) const;

private:
    bool passesOpen(int fd, qint64 size, const QString &path, qint64 wholeFileLimit, qint64 blockBytes) const;
    bool passesInBlocks(const QString &path, qint64 blockBytes) const;

    QString m_filterText;
    bool m_fold;
    bool m_skipBinary;
    bool m_binaryOnly = false;
    ContentMatcher m_matcher;
};
