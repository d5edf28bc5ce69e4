/*
 * Gives the messages of the runs as translated text with their numbers and names filled in. The
 * English is looked up at each call and nothing is cached, so the texts follow the translator
 * installed at that moment. The failure messages build on one another: writeFailed picks among
 * them from a FileResult, while pageMixed and logStops add a sentence to errorOccurred's.
 */
#include "engine/RunMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RunMessages {

namespace {
// Each text is marked where it stands, so that lupdate finds it under the context.
QString translated(const char *english)
{
    // QT_TRANSLATE_NOOP hands its literal through unchanged, so `english` is both the lookup key
    // and the text shown when no translation is found. Changing one character of a literal
    // detaches it from its translations.
    return QCoreApplication::translate(kContext, english);
}
} // namespace

QString confirmRun()
{
    return translated(QT_TRANSLATE_NOOP(
        "RunMessages", "You are about to find/replace code in ALL your files on your list.\r\nContinue?"));
}

QString confirmUndo()
{
    return translated(QT_TRANSLATE_NOOP(
        "RunMessages", "You are about to Undo replacements in ALL the files on your list.\r\nContinue?"));
}

QString nothingToFind()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "No Search and Replace entered!"));
}

QString nothingToUndo()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "No Search and Replace text entered!"));
}

QString noFiles()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "No files added to list!."));
}

QString undoNeedsPlainText()
{
    return translated(
        QT_TRANSLATE_NOOP("RunMessages", "Undo puts plain text back: turn off Regular Expressions to undo a run."));
}

QString undoTakesNoSet()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "Undo cannot take back a replace set: choose Clear Set "
                                                       "first, or take the run back from the Run History."));
}

QString reviewTakesNoSet()
{
    return translated(QT_TRANSLATE_NOOP(
        "RunMessages", "Review Before Writing does not take a replace set: choose Clear Set or turn the review off."));
}

QString pairRefused(const QString &pair, const QString &refusal)
{
    // Both values go in with a single arg() call, which does not search inserted text again: a
    // caption such as "2 of 5: %2 → x" keeps its "%2". Two chained calls would put the refusal
    // there.
    return translated(QT_TRANSLATE_NOOP("RunMessages", "The set's pair %1 cannot be used. %2")).arg(pair, refusal);
}

QString fileTooBig()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "File too big!"));
}

QString patternTooComplex()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "The pattern is too complex for this page; it is left as it was."));
}

QString fileCorrupt()
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "Unable to open file. File may be corrupt.."));
}

QString errorOccurred(ErrorNumber error)
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "Error #: %1 has occured")).arg(int(error));
}

QString writtenFolderNotSynced(ErrorNumber error)
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "File written, but its folder could not be synced (Error #: %1)."))
        .arg(int(error));
}

QString pageMixed(ErrorNumber error)
{
    return errorOccurred(error) + QStringLiteral("\r\n")
           + translated(QT_TRANSLATE_NOOP("RunMessages", "The file now holds part of its new text: its old text could not "
                                                         "be put back yet. A copy of it is kept beside the file and put "
                                                         "back at the next start."));
}

QString historyLost(ErrorNumber error)
{
    return translated(QT_TRANSLATE_NOOP("RunMessages", "The run history cannot keep what the pages held (Error #: %1): "
                                                     "the run goes on as chosen, but it cannot be taken back."))
        .arg(int(error));
}

// The order of the tests decides the message: ok, Changed, unsynced folder, mixed, then the plain
// number. An ok result is taken as one that left a copy behind, so a caller with nothing to report
// must not ask for a message.
QString writeFailed(const FileResult &result, const QString &path)
{
    if (result.ok())
        return translated(QT_TRANSLATE_NOOP("RunMessages", "File written, but the copy of its old content beside it "
                                                         "could not be removed: %1. It is removed at the next start."))
            .arg(result.leftBehind);
    // The last arg() belongs to the last text only, as it binds tighter than the plus signs. For
    // C:/web/index.html the second line begins "index.html was changed by another program".
    if (result.status == FileResult::Status::Changed)
        return errorOccurred(result.errorNumber != ErrorNumber::None ? result.errorNumber : ErrorNumber::PathFileAccess)
               + QStringLiteral("\r\n")
               + translated(QT_TRANSLATE_NOOP("RunMessages", "%1 was changed by another program since it was read; it "
                                                             "is left as that program saved it."))
                     .arg(QFileInfo(path).fileName());
    // A result that carries no number of its own is shown with that of PathFileAccess, so the
    // message never reports the number of None.
    const ErrorNumber error = result.errorNumber != ErrorNumber::None ? result.errorNumber : ErrorNumber::PathFileAccess;
    // Tested before `mixed` because the new text did reach the file here; pageMixed would announce
    // that the old text is still to be put back.
    if (result.folderUnsynced)
        return writtenFolderNotSynced(error);
    return result.mixed ? pageMixed(error) : errorOccurred(error);
}

QString logStops(ErrorNumber error)
{
    return errorOccurred(error) + QStringLiteral("\r\n")
           + translated(QT_TRANSLATE_NOOP("RunMessages", "The logfile cannot be written: logging stops for this run."));
}

QString replacementsDone(qint64 count, bool safeMode, qint64 filesNotWritten)
{
    // A count of 0 with 2 unwritten files gives both sentences, the second with the 2. A count of
    // 3 with 2 unwritten files passes on to the ordinary closing text, which names only the 3.
    if (count <= 0 && filesNotWritten > 0)
        return translated(QT_TRANSLATE_NOOP("RunMessages", "Code not found. No replacements have been done!"))
               + QStringLiteral("\r\n")
               + translated(QT_TRANSLATE_NOOP("RunMessages", "Code was found in %1 file(s), but their new text could "
                                                             "not be written (see the messages before)."))
                     .arg(filesNotWritten);
    if (count <= 0)
        return translated(QT_TRANSLATE_NOOP("RunMessages", "Code not found. No replacements have been done!"));
    // The parentheses let arg() fill whichever text was chosen: 3 in SAFE mode reads "Code found
    // and 3 replacements would have been done!".
    return (safeMode
                ? translated(QT_TRANSLATE_NOOP("RunMessages", "Code found and %1 replacements would have been done!"))
                : translated(QT_TRANSLATE_NOOP("RunMessages", "Code found and %1 replacements have been done!")))
        .arg(count);
}

} // namespace RunMessages
