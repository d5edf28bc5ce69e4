#include "cli/HistoryCommands.h"

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/RunReport.h"
#include "cli/HelpText.h"
#include "platform/LineDiff.h"
#include "platform/RunHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace Cli {

namespace {

// The arguments after the command's name; --help answered by the caller.
QStringList operands(const QStringList &arguments)
{
    return arguments.mid(2);
}

bool wantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// RUN: a number or "last". False (and told) when it names no run.
bool runNamed(const QString &name, RunHistory::Run &run, Console &console)
{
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

QString absolute(const QString &path, const QString &workingFolder)
{
    return QDir(workingFolder).absoluteFilePath(path);
}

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
    if (!run.canBeTakenBack())
        line += QStringLiteral(", cannot be taken back");
    return line;
}

// A take-back's failure, "path: why", with its path quoted as every name is.
QString quotedFailure(const QString &failure, const RunHistory::Run &run)
{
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
    for (const RunHistory::Run &run : RunHistory::runs())
        console.say(describe(run));
    return kExitDone;
}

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
    int code = kExitDone;
    for (const RunHistory::FileRecord *f : files) {
        QByteArray old;
        const ReadResult now = readWholeFile(f->path, std::numeric_limits<qint64>::max());
        if (!RunHistory::oldBytes(*f, old)) {
            console.fail(QStringLiteral("%1: its old content was not kept").arg(Console::quotedName(f->path)));
            code = kExitFailed;
            continue;
        }
        if (!now.ok()) {
            // Which of the two, and why: a page that may not be read is not a missing one.
            const QString why = now.status == FileResult::Status::NotFound ? QStringLiteral("missing now")
                                : now.status == FileResult::Status::NotRegular
                                ? QStringLiteral("not a regular file now")
                                : QStringLiteral("unreadable now (%1)").arg(qt_error_string(now.osError));
            console.fail(QStringLiteral("%1: %2").arg(Console::quotedName(f->path), why));
            code = kExitFailed;
            continue;
        }
        // The new side is the file as it is; it may have changed since the run.
        if (now.bytes.size() != f->newSize)
            console.fail(QStringLiteral("%1: changed since the run; shown as it is now").arg(Console::quotedName(f->path)));
        // Headed as a preview's diff is (a/ and b/, relative, quoted as git quotes names), so
        // that patch -p1 applies it and patch -R -p1 takes it back.
        console.sayBytes(LineDiff::unified(old, now.bytes, RunReport::headerName("a/", f->path, workingFolder),
                                           RunReport::headerName("b/", f->path, workingFolder)));
    }
    return code;
}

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
    for (const QString &file : args.mid(1)) {
        if (!run.file(absolute(file, workingFolder))) {
            console.fail(QStringLiteral("run %1 did not rewrite %2").arg(run.number).arg(Console::quotedName(file)));
            return kExitBadArguments;
        }
        files << absolute(file, workingFolder);
    }
    const RunHistory::TakeBack done = RunHistory::takeBack(run, files);
    for (const QString &f : done.changedSince)
        console.fail(QStringLiteral("%1: changed since the run, left alone").arg(Console::quotedName(f)));
    for (const QString &f : done.missing)
        console.fail(QStringLiteral("%1: missing, left alone").arg(Console::quotedName(f)));
    for (const QString &f : done.failed)
        console.fail(quotedFailure(f, run));
    for (const QString &f : done.unsynced)
        console.fail(QStringLiteral("%1: taken back, but its folder could not be synced").arg(Console::quotedName(f)));
    console.say(QStringLiteral("Taken back: %1, changed since: %2, missing: %3, failed: %4.")
                    .arg(done.takenBack.size())
                    .arg(done.changedSince.size())
                    .arg(done.missing.size())
                    .arg(done.failed.size()));
    return done.allTakenBack() && done.unsynced.isEmpty() ? kExitDone : kExitFailed;
}

} // namespace Cli
