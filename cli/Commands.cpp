/*
 * Dispatches the windowless commands through one table, kCommands, which the lookup, the help
 * listing and the list of names also read. A find/replace or an undo goes from its row through
 * option parsing to runFiles, which refuses bad settings, opens the stream of files, fills the
 * program's run record and then starts the engine with a console host in the window's place. The
 * other rows hand their arguments to the history commands. The exit code travels back up the same
 * path.
 */
#include "cli/Commands.h"

#include "session/ProgramState.h"
#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/HistoryCommands.h"
#include "cli/ConsoleRunHost.h"
#include "cli/PathGathering.h"
#include "cli/RunOptions.h"
#include "cli/RunReport.h"
#include "engine/FindReplaceRun.h"
#include "engine/RunMessages.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <cstring>

namespace {

enum class RunKind { FindReplace, Undo };

// A run over the gathered files through the engine, as the main window's buttons start it.
int runFiles(const RunSettings &settings, RunKind kind, Console &console)
{
    // What the window refuses before its question is refused here before anything is
    // gathered, as bad arguments: nothing was run.
    const Qt::CaseSensitivity compareMode = settings.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An undo given a set is refused before its options are looked at. Otherwise an undo is
    // checked on its options alone, a run with a set on that set, and a plain run on its two
    // texts. An empty string means nothing is refused.
    const QString refusal = kind == RunKind::Undo
        ? (settings.set ? RunMessages::undoTakesNoSet() : FindReplaceRun::undoRefusalOf(settings.searchOptions()))
        : settings.set ? FindReplaceRun::setRefusalOf(settings.searchOptions(), *settings.set, compareMode)
                       : FindReplaceRun::refusalOf(settings.searchOptions(), settings.findText, settings.replaceText,
                                                   compareMode);
    if (!refusal.isEmpty()) {
        console.fail(refusal);
        return Cli::kExitBadArguments;
    }
    // The undo searches for what the run put in; there is no hit to preview.
    if (kind == RunKind::Undo && (settings.preview || settings.json)) {
        console.fail(QStringLiteral("undo takes neither --preview nor --json."));
        return Cli::kExitBadArguments;
    }
    FileStream files(settings.paths, settings.workingFolder, settings.mask, settings.recursive,
                     settings.walkOptions());
    // Path errors end the command before the run record is touched, and each one is told, not just
    // the first.
    if (!files.errors().isEmpty()) {
        for (const QString &error : files.errors())
            console.fail(error);
        return Cli::kExitBadArguments;
    }
    // Quiet is tested first, so it wins where both flags are set.
    console.setChatter(settings.quiet     ? Console::Chatter::Quiet
                       : settings.verbose ? Console::Chatter::Verbose
                                          : Console::Chatter::Normal);
    // ConsoleRunHost::state() hands the engine this same record, so both fields have to be set
    // before the run is started below.
    RunState &state = programState().run;
    state.safeMode = settings.safe;
    // The run takes the comparison from the check box; the undo uses what is set.
    state.compareMode = compareMode;
    ConsoleRunHost host(settings, files, console);
    FindReplaceRun run(host);
    std::optional<RunReport> report;
    if (kind == RunKind::FindReplace && (settings.preview || settings.json)) {
        // This has to come before the run starts, or its first messages would land among the diff
        // or JSON lines.
        console.keepOutputForData();
        // JSON is never coloured. Under Auto a diff is coloured only on a terminal, so one sent to
        // a file or pipe carries no escape codes unless Always was asked for.
        const bool colour = !settings.json
            && (settings.colour == RunSettings::Colour::Always
                || (settings.colour == RunSettings::Colour::Auto && console.outIsTerminal()));
        report.emplace(settings.json ? RunReport::Form::Json : RunReport::Form::Diff, settings.preview, colour,
                       settings.workingFolder, console);
        // The run gets a plain pointer to the report inside the optional, so the report must not
        // be reset or emplaced again while the run may still use it.
        run.setWatcher(&*report);
    }
    if (kind == RunKind::Undo) {
        run.pressUndo();
        // Does nothing if the host already ended the bar at the closing message, because Console
        // ends a given progress once.
        host.endProgress();
    } else {
        run.pressFindReplace();
        if (report)
            report->finish();
    }
    // A folder left out is files not run over: told, and the run did not do all.
    const QStringList unread = files.unreadFolders();
    for (const QString &folder : unread)
        console.fail(folder + QStringLiteral(", left out"));
    // A folder left out overrides the host's own result: a run that would have given 0, or 2 for
    // finding no files, gives 1 instead.
    return unread.isEmpty() ? host.exitCode() : Cli::kExitFailed;
}

int findReplaceCommand(const QString &name, const QString &summary, RunKind kind, const QStringList &arguments,
                       const QString &workingFolder, Console &console)
{
    const RunOptions::Parsed parsed = RunOptions::parse(name, summary, arguments, workingFolder);
    // Help is tested before the settings, so asking for it ends with 0 whatever the settings hold.
    if (!parsed.help.isEmpty()) {
        console.say(parsed.help.trimmed());
        return Cli::kExitDone;
    }
    if (!parsed.settings) {
        console.fail(parsed.error + QStringLiteral("\nTry 'valdrix %1 --help'.").arg(name));
        return Cli::kExitBadArguments;
    }
    return runFiles(*parsed.settings, kind, console);
}

// One command: the word typed, its help line and its work. The row is passed to its own function
// so that run and undo can give their name and summary to the option parser. The functions in the
// table are lambdas that capture nothing, which is what lets them convert to this plain pointer.
struct CommandRow
{
    const char *name;
    const char *summary;
    int (*run)(const CommandRow &row, const QStringList &arguments, const QString &workingFolder, Console &console);
};

// The summaries are only marked for translation here and are translated at each use, because the
// table exists before any translator is installed. Its order is the order of the help listing.
const CommandRow kCommands[] = {
    {"run",
     QT_TRANSLATE_NOOP("Cli", "Finds and replaces in the files and folders named, as the main window's run does."),
     [](const CommandRow &row, const QStringList &arguments, const QString &folder, Console &console) {
         return findReplaceCommand(QString::fromLatin1(row.name), QCoreApplication::translate("Cli", row.summary),
                                   RunKind::FindReplace, arguments, folder, console);
     }},
    {"undo",
     QT_TRANSLATE_NOOP("Cli", "Puts the Find text back where the Replace text stands, as the main window's undo does."),
     [](const CommandRow &row, const QStringList &arguments, const QString &folder, Console &console) {
         return findReplaceCommand(QString::fromLatin1(row.name), QCoreApplication::translate("Cli", row.summary),
                                   RunKind::Undo, arguments, folder, console);
     }},
    {"history", QT_TRANSLATE_NOOP("Cli", "Lists the runs that rewrote files, newest first, each with its number."),
     [](const CommandRow &, const QStringList &arguments, const QString &, Console &console) {
         return Cli::historyCommand(arguments, console);
     }},
    {"show", QT_TRANSLATE_NOOP("Cli", "Shows what a run changed (RUN [FILE]) as a unified diff."),
     [](const CommandRow &, const QStringList &arguments, const QString &folder, Console &console) {
         return Cli::showCommand(arguments, folder, console);
     }},
    {"revert", QT_TRANSLATE_NOOP("Cli", "Takes back a run (RUN [FILE...]) where its files still hold what it wrote."),
     [](const CommandRow &, const QStringList &arguments, const QString &folder, Console &console) {
         return Cli::revertCommand(arguments, folder, console);
     }},
};

// The match is exact and case-sensitive, so "Run" finds nothing. The pointer leads into the static
// table and stays valid; null means no such command.
const CommandRow *findCommand(const char *name)
{
    for (const CommandRow &row : kCommands)
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

} // namespace

bool Cli::isCommand(int argc, char **argv)
{
    // With no argument argv[1] is null, which strcmp must not be given, so argc is tested first.
    return argc > 1 && findCommand(argv[1]) != nullptr;
}

int Cli::runCommand(const QStringList &arguments, const QString &workingFolder, Console &console)
{
    // A missing argument gives an empty name here; no row has one, so it ends in the refusal
    // below.
    const QByteArray name = arguments.value(1).toUtf8();
    const CommandRow *row = findCommand(name.constData());
    if (!row) {
        console.fail(QStringLiteral("no such command: %1").arg(Console::printable(arguments.value(1))));
        return kExitBadArguments;
    }
    return row->run(*row, arguments, workingFolder, console);
}

QString Cli::commandListing()
{
    QString listing = HelpText::wrapped(QCoreApplication::translate(
                                            "Cli", "Commands (without a window; 'valdrix COMMAND --help' for their options):"),
                                        0)
                      + QLatin1Char('\n');
    // The summaries start in one column, after the longest command name.
    qsizetype width = 0;
    for (const CommandRow &row : kCommands)
        width = std::max(width, qsizetype(qstrlen(row.name)));
    // The indent, the longest name and the gap: with "history" at 7 letters this is 2 + 7 + 2 =
    // 11. The negative width below pads shorter names on the right, and wrapped summary lines
    // continue at this column.
    const int column = 2 + int(width) + 2;
    for (const CommandRow &row : kCommands)
        listing += QStringLiteral("  %1  %2\n")
                       .arg(QString::fromLatin1(row.name), -int(width))
                       .arg(HelpText::wrapped(QCoreApplication::translate("Cli", row.summary), column, column));
    return listing;
}

QStringList Cli::commandNames()
{
    QStringList names;
    for (const CommandRow &row : kCommands)
        names << QString::fromLatin1(row.name);
    return names;
}
