#pragma once

#include <QString>
#include <QStringList>

// The program's command line: options, and files or folders to start with.
namespace CommandLine {

struct Request
{
    // UnknownCommand: an Error whose answer lists the commands.
    enum class Kind { Window, Help, Version, Error, UnknownCommand };
    Kind kind = Kind::Window;
    QStringList files;    // for the replace list, absolute, in the order given, each once
    QString folder;       // to open in the browser (the last folder named); empty for none
    QStringList warnings; // arguments that were left out, each with why
    QString text;         // Help: the help text; Version: the version line; Error: what is wrong
};

// The program's name, version and organisation, for the settings folders and --version.
// Call right after the application object exists.
void setIdentity();

// True only for no arguments, or for arguments that all name something that exists
// (after an optional "--"): anything else (help, version, an option, a mistyped
// command) is answered without a window, so that it works without a display.
bool needsWindow(int argc, char **argv);

// Reads the arguments (arguments[0] is the program). Relative paths are taken from
// workingFolder. Needs the application object for the help and version texts.
// `commands` are the names of the commands without a window, so that a command given
// after options is told where its options go.
Request parse(const QStringList &arguments, const QString &workingFolder, const QStringList &commands = {});

// Prints a Help, Version or Error request's text and gives the exit code (2 for an
// error: bad arguments, as the commands give it).
int answer(const Request &request);

} // namespace CommandLine
