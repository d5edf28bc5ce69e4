/*
 * Decides from the command line whether a window is wanted, turns the arguments into a Request,
 * and prints the answers that need no window. needsWindow() works on the raw argv with C calls, so
 * it can run before an application object exists; parse() then sorts the arguments into files, a
 * folder, warnings, or a text with its kind. answer() prints that text and turns the kind into an
 * exit code. setIdentity() has to come before parse(), whose version line is put together from the
 * name and version set there.
 */
#include "session/CommandLine.h"

#include "platform/BuildConfig.h"
#include "storage/FileNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

// Sorts one path argument into the request; false when it names nothing.
bool takePath(CommandLine::Request &request, const QString &argument, const QDir &base)
{
    // Made absolute and cleaned first, so that two spellings of a path compare equal below: from
    // /home/u/site, both "a.html" and "./b/../a.html" become /home/u/site/a.html. Links are not
    // resolved by this.
    const QString path = QDir::cleanPath(base.absoluteFilePath(argument));
    int osError = 0;
    const FileNames::Kind kind = FileNames::kindOf(path, &osError);
    if (kind == FileNames::Kind::Unreachable) {
        // Such as a folder on the way that may not be looked into: not "no such file".
        request.warnings.append(QCoreApplication::translate("CommandLine", "%1: %2, left out")
                                    .arg(FileNames::quoted(argument), qt_error_string(osError)));
    } else if (kind == FileNames::Kind::Folder) {
        // A later folder replaces an earlier one without a warning.
        request.folder = path;
    } else if (kind == FileNames::Kind::File) {
        // A repeated file keeps its first place: a, b, a gives a, b.
        if (!request.files.contains(path))
            request.files.append(path);
    } else if (kind != FileNames::Kind::Missing) {
        request.warnings.append(
            QCoreApplication::translate("CommandLine", "%1: not a regular file or folder, left out").arg(FileNames::quoted(argument)));
    } else {
        // Reached for Missing alone; the kinds that get a warning count as handled, so the
        // remaining arguments are still read.
        return false;
    }
    return true;
}

// Qt's own options (--help-all lists them), which the widget application takes out of
// the arguments: how many arguments one at `argv` takes, 0 for none of them.
int qtOptionLength(char **argv, int left)
{
    static const char *const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
                                            "name", "title", "visual", "geometry", "style", "stylesheet"};
    static const char *const switches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    // The caller has checked that the argument starts with a dash. One or two dashes are skipped,
    // so "-style" and "--style" are the same option; a lone "-" leaves an empty name, which
    // matches nothing.
    const char *name = argv[0] + (std::strncmp(argv[0], "--", 2) == 0 ? 2 : 1);
    // `left` counts the option itself, so 1 means that its value is missing and the option is not
    // accepted.
    for (const char *option : withValue)
        if (std::strcmp(name, option) == 0)
            return left > 1 ? 2 : 0;
    for (const char *option : switches)
        if (std::strcmp(name, option) == 0)
            return 1;
    return 0;
}

// A word that names no file and no command: most likely a mistyped command.
bool looksLikeCommand(const QString &argument)
{
    // "replce" looks like a command; "page.html" and "sub/page" look like paths.
    return !argument.isEmpty() && !argument.contains(QLatin1Char('/')) && !argument.contains(QLatin1Char('.'));
}

CommandLine::Request failed(CommandLine::Request::Kind kind, const QString &text)
{
    // Starts from a fresh request, so files and warnings gathered before the failure are not
    // carried along.
    CommandLine::Request request;
    request.kind = kind;
    request.text = text;
    return request;
}

} // namespace

void CommandLine::setIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Valdrix"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::kVersion));
    QCoreApplication::setOrganizationDomain(QStringLiteral("valdrix.net"));
}

bool CommandLine::needsWindow(int argc, char **argv)
{
    bool pathsOnly = false;
    for (int i = 1; i < argc; ++i) {
        // The first "--" is skipped and makes the rest paths, even those starting with a dash; a
        // second "--" is then looked up as a file name.
        if (!pathsOnly && std::strcmp(argv[i], "--") == 0) {
            pathsOnly = true;
            continue;
        }
        if (!pathsOnly && argv[i][0] == '-') {
            const int taken = qtOptionLength(argv + i, argc - i);
            if (taken == 0)
                return false;
            // The loop's own step covers the last word: for "-platform xcb" at 1, i becomes 2 here
            // and 3 on the next round.
            i += taken - 1;
            continue;
        }
        struct stat st;
        // lstat() looks at the name itself and does not follow a link, so a link counts as
        // existing even when its target is gone.
        if (::lstat(argv[i], &st) != 0)
            return false;
    }
    return true;
}

CommandLine::Request CommandLine::parse(const QStringList &arguments, const QString &workingFolder,
                                        const QStringList &commands)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Finds and replaces the same text in many web pages at once."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("paths"),
        QCoreApplication::translate("CommandLine",
                                    "Files to put on the replace list, in this order; a folder opens in the "
                                    "browser (the last one named)."),
        QCoreApplication::translate("CommandLine", "[file|folder...]"));

    Request request;
    // Unlike process(), parse() returns on an error instead of ending the program, which leaves
    // the output and the exit code to answer().
    if (!parser.parse(arguments)) {
        // The program's own name is skipped; the first argument that equals a command is the one
        // named in the hint.
        for (const QString &argument : arguments.mid(1))
            if (commands.contains(argument))
                return failed(Request::Kind::UnknownCommand,
                              parser.errorText() + QLatin1Char('\n')
                                  + QCoreApplication::translate("CommandLine",
                                                                "The options go after the command: valdrix %1 "
                                                                "[options] ...")
                                        .arg(argument));
        return failed(Request::Kind::Error, parser.errorText() + QLatin1Char('\n')
                                                + QCoreApplication::translate("CommandLine", "Try 'valdrix --help'."));
    }
    // Help is tested before version, and both before the paths: with either option set, a path
    // that does not exist is no error. "help-all" is an option of its own that addHelpOption()
    // adds, so it is asked for separately.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        request.kind = Request::Kind::Help;
        request.text = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.kind = Request::Kind::Version;
        request.text = QCoreApplication::applicationName() + QLatin1Char(' ')
                       + QCoreApplication::applicationVersion();
        return request;
    }
    const QDir base(workingFolder);
    const QStringList paths = parser.positionalArguments();
    // The first missing path ends the reading, whatever was accepted before it.
    for (const QString &argument : paths) {
        if (takePath(request, argument, base))
            continue;
        // The window starts only with what exists: a mistyped command would otherwise
        // become an empty window.
        if (argument == arguments.value(1) && looksLikeCommand(argument))
            return failed(Request::Kind::UnknownCommand,
                          QCoreApplication::translate("CommandLine", "unknown command: %1").arg(FileNames::quoted(argument)));
        // A missing name with a dot or slash, or one that is not the very first argument, is
        // reported as a path: "valdrix a.html replce" ends here if a.html exists.
        return failed(Request::Kind::Error,
                      QCoreApplication::translate("CommandLine", "%1: no such file or folder").arg(FileNames::quoted(argument)));
    }
    // The kind is still Window here, also when no path was given or some were left out with a
    // warning.
    return request;
}

int CommandLine::answer(const Request &request)
{
    const bool isError = request.kind == Request::Kind::Error || request.kind == Request::Kind::UnknownCommand;
    std::FILE *stream = isError ? stderr : stdout;
    // Errors alone carry the program's name in front and go to stderr, so output piped from --help
    // or --version holds just the text. The bytes are in the locale's encoding, as a terminal
    // expects.
    const QByteArray text = (isError ? QStringLiteral("valdrix: ") + request.text : request.text).toLocal8Bit();
    std::fputs(text.constData(), stream);
    // fputs() adds no line end; a text that already has one does not get a second.
    if (!text.endsWith('\n'))
        std::fputc('\n', stream);
    return isError ? 2 : 0;
}
