#pragma once

#include "storage/ErrorNumber.h"
#include "storage/SafeWrite.h"

#include <QString>

// What a message of the runs is about. A host tells failures from the rest by this,
// never by the text: the text may be a translation.
enum class RunMessageKind {
    Note,        // a refusal before the run starts, or a question's outcome
    Closing,     // the count at the end of a run or an undo that went through the list
    FileFailure, // about the file of the entry selected last
    LogFailure,  // the log could not be written
};

struct RunMessage
{
    RunMessageKind kind = RunMessageKind::Note;
    QString text;

    static RunMessage note(const QString &text) { return {RunMessageKind::Note, text}; }
    static RunMessage fileFailure(const QString &text) { return {RunMessageKind::FileFailure, text}; }
};

// Every text the find/replace run and the undo show, each once. The English is the
// program's own, byte for byte (typos and all: users and scripts know them); each is
// translated in the one context "RunMessages".
namespace RunMessages {

inline constexpr char kContext[] = "RunMessages";

// The questions before a run and an undo (Yes/No/Cancel).
QString confirmRun();
QString confirmUndo();

// Refusals before anything is read.
QString nothingToFind(); // the run: both boxes empty
QString nothingToUndo(); // the undo: both boxes empty
QString noFiles();
QString undoNeedsPlainText();
QString undoTakesNoSet();
QString reviewTakesNoSet();
QString pairRefused(const QString &pair, const QString &refusal); // pair: its caption

// Failures of one file, and of the log.
QString fileTooBig();
QString fileCorrupt();
// A regular expression that the library gave up on for a page (too much backtracking).
QString patternTooComplex();
QString errorOccurred(ErrorNumber error);
// The file holds its new content, but its folder could not be synced.
QString writtenFolderNotSynced(ErrorNumber error);
// The file's rewrite failed and its old content could not be put back yet.
QString pageMixed(ErrorNumber error);
// The message for a write that failed with this result, or that left the copy of a
// page's old content beside it (FileResult::leftBehind).
// `path`: the file, named beside the number where the number alone hides the cause.
QString writeFailed(const FileResult &result, const QString &path);
// The run history could not keep a page (the user chose to go on without take-back).
QString historyLost(ErrorNumber error);
QString logStops(ErrorNumber error);

// The closing message of a run or an undo that went through the whole list.
// `filesNotWritten`: files whose hits were found but whose new text failed to reach
// the disk; with no count left, "Code not found" would hide that.
QString replacementsDone(qint64 count, bool safeMode, qint64 filesNotWritten = 0);

} // namespace RunMessages
