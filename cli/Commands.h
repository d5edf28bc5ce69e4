#pragma once

#include <QString>
#include <QStringList>

class Console;

// The commands that run without windows: `valdrix run`, `valdrix undo`. Each has its
// name, a line for `valdrix --help`, its options and its work; a new command is one
// more row of the table (Commands.cpp).
namespace Cli {

// True when arguments[1] names a command; main() then creates no widget application.
bool isCommand(int argc, char **argv);

// Runs the command that arguments[1] names; arguments[0] is the program. Relative paths
// are taken from workingFolder. Gives the exit code: 0 done, 1 a file failed or the
// work did not complete, 2 bad arguments.
int runCommand(const QStringList &arguments, const QString &workingFolder, Console &console);

// The commands and what they do, for the program's --help.
QString commandListing();
// The commands' names, for telling a command given after its options.
QStringList commandNames();

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

} // namespace Cli
