/*
 * Turns the three history commands' arguments into calls on RunHistory and prints the outcome,
 * results through say and notices or failures through fail. Each command answers a help request
 * first, then checks its operands, and only then does its work. show and revert both find their
 * run through runNamed and match file names against the run's own records after making them
 * absolute. show builds a diff per file from the bytes kept by the history or, failing that, from
 * the file on disk. revert leaves the rewriting to RunHistory::takeBack and reports the lists it
 * returns. Bad arguments and files that could not be handled end in different exit codes.
 */
#include "cli/HistoryCommands.h"

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/RunReport.h"
#include "cli/HelpText.h"
#include "history/LineDiff.h"
#include "history/RunHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace Cli {

namespace {

// The arguments after the command's name; --help answered by the caller.
QStringList operands(const QStringList &arguments)
{
    // Skips two entries. With fewer than three, mid gives an empty list, so a bare command needs
    // no length check here.
    return arguments.mid(2);
}

// Looks at every operand, not just the first: `revert 3 --help` prints the help and takes nothing
// back.
bool wantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// RUN: a number or "last". False (and told) when it names no run.
bool runNamed(const QString &name, RunHistory::Run &run, Console &console)
{
    // "last" travels as number 0, and so does a typed 0; the message for a failed search further
    // down relies on that. toInt clears ok for text that is no number or does not fit an int, and
    // negative numbers are refused separately.
    bool ok = name == QLatin1String("last");
    const int number = ok ? 0 : name.toInt(&ok);
    if (!ok || number < 0) {
        console.fail(QStringLiteral("not a run number: %1 (a number from 'valdrix history', or last)")
                         .arg(Console::printable(name)));
        return false;
    }
    if (!RunHistory::findRun(number, run)) {
        console.fail(number == 0 ? QStringLiteral("the history holds no run")
                                 : QStringLiteral("no run %1 in the history").arg(number));
        return false;
    }
    return true;
}

// A path that is already absolute comes back as given; the working folder only counts for relative
// ones.
QString absolute(const QString &path, const QString &workingFolder)
{
    return QDir(workingFolder).absoluteFilePath(path);
}

// One line for the list. The number comes first because it is what show and revert take as RUN;
// the remarks after the counts are added only where they apply.
QString describe(const RunHistory::Run &run)
{
    QString line = QStringLiteral("%1  %2  %3 \u2192 %4  %5 file(s), %6 replacement(s)")
                       .arg(run.number)
                       .arg(run.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            Console::printable(run.find), Console::printable(run.replace))
                       .arg(run.files.size())
                       .arg(run.replacements());
    if (run.takesBack)
        line += QStringLiteral(", takes back run %1").arg(run.takesBack);
    if (run.cutShort)
        line += QStringLiteral(", cut short");
    if (!run.damaged.isEmpty())
        line += QStringLiteral(", %1 damaged record(s)").arg(run.damaged.size());
    // One such file is enough to mark the whole run, even when the copies of its other files are
    // unchanged.
    const bool changedByAnother = std::any_of(run.files.begin(), run.files.end(),
                                              [](const RunHistory::FileRecord &f) { return f.copyChanged; });
    // At most one of these two remarks is printed. The first names a cause, so it goes before the
    // general one.
    if (changedByAnother)
        line += QStringLiteral(", ") + RunHistory::notKeptText(RunHistory::NotKept::ChangedByAnotherProgram);
    else if (!run.canBeTakenBack())
        line += QStringLiteral(", cannot be taken back");
    return line;
}

// A take-back's failure, "path: why", with its path quoted as every name is.
QString quotedFailure(const QString &failure, const RunHistory::Run &run)
{
    // The ": " is part of the match, so that /a/b is not taken for the start of a failure about
    // /a/b: without it, /a/bc would match too. The rest, from the colon on, is made printable; a
    // failure that matches no file of the run is printed whole in that form.
    for (const RunHistory::FileRecord &f : run.files)
        if (failure.startsWith(f.path + QLatin1String(": ")))
            return Console::quotedName(f.path) + Console::printable(failure.mid(f.path.size()));
    return Console::printable(failure);
}

} // namespace

int historyCommand(const QStringList &arguments, Console &console)
{
    const QStringList args = operands(arguments);
    if (wantsHelp(args)) {
        // commandHelp ends its text with a newline, which trimmed takes off before the text is
        // handed to say.
        console.say(HelpText::commandHelp(QStringLiteral("valdrix history"),
                                          QStringLiteral("The runs that rewrote files, newest first, each with its "
                                                         "number for 'valdrix show' and 'valdrix revert'."),
                                          {})
                        .trimmed());
        return kExitDone;
    }
    if (!args.isEmpty()) {
        console.fail(QStringLiteral("history takes no arguments"));
        return kExitBadArguments;
    }
    // Keeps the order runs() gives. An empty history prints nothing and still counts as done.
    for (const RunHistory::Run &run : RunHistory::runs())
        console.say(describe(run));
    return kExitDone;
}

namespace {

// What the run changed in one file: its old bytes against what the run wrote, where that
// is still to be had (in the file, or kept by a later run); else against the file as it
// is now, said so. False where nothing can be shown.
bool showFile(const RunHistory::Run &run, const RunHistory::FileRecord &f, const QString &workingFolder,
              Console &console)
{
    const QString shownName = Console::quotedName(f.path);
    QByteArray old;
    // Without the old bytes there is no left side for a diff, so this comes before any look at
    // what the run wrote.
    if (!RunHistory::oldBytes(f, old)) {
        console.fail(QStringLiteral("%1: %2").arg(shownName, RunHistory::notKeptText(RunHistory::whyNotKept(f))));
        return false;
    }
    QByteArray after;
    QByteArray afterLabel; // after a tab, which patch reads as the end of the name
    int keptBy = 0;
    // keptBy stays 0 when no later run had to supply the bytes, and no notice is needed then.
    // Otherwise it is that run's number: for run 4 changed again by run 7, the notice names both
    // and the diff still shows only what run 4 did. The notice does not make the result false.
    if (RunHistory::writtenBytes(run, f, after, keptBy)) {
        if (keptBy != 0)
            console.fail(QStringLiteral("%1: no longer as run %2 left it (run %3 changed it since); shown: what run %2 "
                                        "changed")
                             .arg(shownName)
                             .arg(run.number)
                             .arg(keptBy));
    } else {
        // The limit is the largest qint64, so no file is refused for its size.
        const ReadResult now = readWholeFile(f.path, std::numeric_limits<qint64>::max());
        if (!now.ok()) {
            // Which of the two, and why: a page that may not be read is not a missing one.
            const QString why = now.status == FileResult::Status::NotFound ? QStringLiteral("missing now")
                                : now.status == FileResult::Status::NotRegular
                                ? QStringLiteral("not a regular file now")
                                : QStringLiteral("unreadable now (%1)").arg(qt_error_string(now.osError));
            console.fail(QStringLiteral("%1: %2").arg(shownName, why));
            return false;
        }
        // Equal bytes would give a diff without changes, so a sentence says it instead. This
        // counts as shown and returns true.
        if (now.bytes == old) {
            console.fail(QStringLiteral("%1: holds again what it held before run %2; what the run wrote is not kept")
                             .arg(shownName)
                             .arg(run.number));
            return true;
        }
        console.fail(QStringLiteral("%1: no longer as run %2 left it; shown: before run %2 \u2192 as it is now")
                         .arg(shownName)
                         .arg(run.number));
        // From here on the right side is today's file, which may hold changes that are not the
        // run's. The label puts that into the diff itself, since the notice above goes out
        // separately from it.
        after = now.bytes;
        afterLabel = "\t(now)";
    }
    // Headed as a preview's diff is (a/ and b/, relative, quoted as git quotes names), so
    // that patch -p1 applies it and patch -R -p1 takes it back.
    console.sayBytes(LineDiff::unified(old, after, RunReport::headerName("a/", f.path, workingFolder),
                                       RunReport::headerName("b/", f.path, workingFolder) + afterLabel));
    return true;
}

} // namespace

// Shows one file or all files of a run. An unusable RUN or a FILE the run did not rewrite ends the
// command before any diff is printed.
int showCommand(const QStringList &arguments, const QString &workingFolder, Console &console)
{
    const QStringList args = operands(arguments);
    if (wantsHelp(args)) {
        console.say(HelpText::commandHelp(QStringLiteral("valdrix show RUN [FILE]"),
                                          QStringLiteral("What the run changed, as a unified diff ('-' lines before "
                                                         "the run, '+' lines after it). RUN is a number from "
                                                         "'valdrix history', or last."),
                                          {})
                        .trimmed());
        return kExitDone;
    }
    RunHistory::Run run;
    if (args.isEmpty() || args.size() > 2) {
        console.fail(QStringLiteral("usage: valdrix show RUN [FILE]"));
        return kExitBadArguments;
    }
    if (!runNamed(args.first(), run, console))
        return kExitBadArguments;
    // Pointers to the records, not copies: run has to live and keep its files unchanged until the
    // last one is shown.
    std::vector<const RunHistory::FileRecord *> files;
    if (args.size() == 2) {
        const RunHistory::FileRecord *f = run.file(absolute(args.at(1), workingFolder));
        if (!f) {
            console.fail(QStringLiteral("run %1 did not rewrite %2").arg(run.number).arg(Console::quotedName(args.at(1))));
            return kExitBadArguments;
        }
        files.push_back(f);
    } else {
        for (const RunHistory::FileRecord &f : run.files)
            files.push_back(&f);
    }
    // A file that cannot be shown does not stop the others; the code turns to failed and no later
    // success resets it.
    int code = kExitDone;
    for (const RunHistory::FileRecord *f : files)
        if (!showFile(run, *f, workingFolder, console))
            code = kExitFailed;
    return code;
}

// Works in two steps, first checking RUN and every FILE, then a single takeBack for all of them,
// whose lists give the messages, the counts and the exit code.
int revertCommand(const QStringList &arguments, const QString &workingFolder, Console &console)
{
    const QStringList args = operands(arguments);
    if (wantsHelp(args)) {
        console.say(HelpText::commandHelp(QStringLiteral("valdrix revert RUN [FILE...]"),
                                          QStringLiteral("Puts back what the files held before the run, where they "
                                                         "still hold what the run wrote.\nExit 0: every file taken "
                                                         "back; 1: some left alone; 2: bad arguments."),
                                          {})
                        .trimmed());
        return kExitDone;
    }
    RunHistory::Run run;
    if (args.isEmpty()) {
        console.fail(QStringLiteral("usage: valdrix revert RUN [FILE...]"));
        return kExitBadArguments;
    }
    if (!runNamed(args.first(), run, console))
        return kExitBadArguments;
    QStringList files;
    // All names are checked before anything is written: in `revert 5 a.txt typo.txt` the unknown
    // second name returns here and a.txt is left untouched as well.
    for (const QString &file : args.mid(1)) {
        if (!run.file(absolute(file, workingFolder))) {
            console.fail(QStringLiteral("run %1 did not rewrite %2").arg(run.number).arg(Console::quotedName(file)));
            return kExitBadArguments;
        }
        files << absolute(file, workingFolder);
    }
    // With RUN alone the list is empty, so no names narrow the take-back.
    const RunHistory::TakeBack done = RunHistory::takeBack(run, files);
    for (const QString &f : done.changedSince)
        console.fail(QStringLiteral("%1: changed since the run, left alone").arg(Console::quotedName(f)));
    for (const QString &f : done.missing)
        console.fail(QStringLiteral("%1: missing, left alone").arg(Console::quotedName(f)));
    // These entries carry their reason behind the path, unlike the plain paths in the other lists,
    // so they can't go through quotedName whole.
    for (const QString &f : done.failed)
        console.fail(quotedFailure(f, run));
    // The old content is back in these files, but the summary has no count for them, so this line
    // is what explains a failed exit code when all else went well.
    for (const QString &f : done.unsynced)
        console.fail(QStringLiteral("%1: taken back, but its folder could not be synced").arg(Console::quotedName(f)));
    console.say(QStringLiteral("Taken back: %1, changed since: %2, missing: %3, failed: %4.")
                    .arg(done.takenBack.size())
                    .arg(done.changedSince.size())
                    .arg(done.missing.size())
                    .arg(done.failed.size()));
    // Both conditions are needed for a clean exit: a run whose files were all taken back still
    // ends as failed if one folder could not be synced.
    return done.allTakenBack() && done.unsynced.isEmpty() ? kExitDone : kExitFailed;
}

} // namespace Cli
