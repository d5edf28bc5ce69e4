/*
 * Turns the program's arguments into a Request and answers those that need no window.
 * needsWindow() scans the raw argv and needs no application object; parse() does the full reading
 * and lets takePath() sort the paths; answer() prints the text and gives the exit code.
 * setIdentity() has to run before parse(), which builds the version line from the application's
 * name and version.
 */
#include "app/CommandLine.h"

#include "platform/BuildConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// These have to match options that parse() registers: one missing here would make needsWindow()
// ask for a window just to print text.
const char *const kNoWindowOptions[] = {"-h", "--help", "--help-all", "-v", "--version"};

// Sorts one path argument into the request.
void takePath(CommandLine::Request &request, const QString &argument, const QDir &base)
{
    // An absolute argument ignores base. With base /work, "a/../b.htm" ends up as /work/b.htm, so
    // a second spelling of the same path is caught by the contains() check.
    const QFileInfo info(base.absoluteFilePath(argument));
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (info.isDir()) {
        request.folder = path;
    } else if (info.isFile()) {
        if (!request.files.contains(path))
            request.files.append(path);
    } else if (info.exists() || info.isSymLink()) {
        // exists() is false for a link whose target is gone; isSymLink() brings such a link here
        // instead of to the message below.
        request.warnings.append(
            QCoreApplication::translate("CommandLine", "%1: not a regular file or folder, left out").arg(argument));
    } else {
        request.warnings.append(
            QCoreApplication::translate("CommandLine", "%1: no such file or folder, left out").arg(argument));
    }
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break; // only paths follow
        for (const char *option : kNoWindowOptions)
            if (std::strcmp(argv[i], option) == 0)
                return false;
    }
    return true;
}

CommandLine::Request CommandLine::parse(const QStringList &arguments, const QString &workingFolder)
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
    // parse(), unlike process(), neither prints nor exits on a bad option, so the caller gets a
    // Request to act on.
    if (!parser.parse(arguments)) {
        request.kind = Request::Kind::Error;
        request.text = parser.errorText() + QLatin1Char('\n')
                       + QCoreApplication::translate("CommandLine", "Try 'valdrix --help'.");
        return request;
    }
    // Help is tested first, so "--help --version" gives the help text.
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
    for (const QString &argument : parser.positionalArguments())
        takePath(request, argument, base);
    return request;
}

int CommandLine::answer(const Request &request)
{
    const bool isError = request.kind == Request::Kind::Error;
    std::FILE *stream = isError ? stderr : stdout;
    const QByteArray text = (isError ? QStringLiteral("valdrix: ") + request.text : request.text).toLocal8Bit();
    std::fputs(text.constData(), stream);
    // Adds the line end only where the text lacks one, as the version line does.
    if (!text.endsWith('\n'))
        std::fputc('\n', stream);
    return isError ? 1 : 0;
}
