#pragma once

#include <QString>
#include <QStringList>

// The program's command line: options, and files or folders to start with.
namespace CommandLine {

struct Request
{
    enum class Kind { Window, Help, Version, Error };
    Kind kind = Kind::Window;
    QStringList files;    // for the replace list, absolute, in the order given, each once
    QString folder;       // to open in the browser (the last folder named); empty for none
    QStringList warnings; // arguments that were left out, each with why
    QString text;         // Help: the help text; Version: the version line; Error: what is wrong
};

// The program's name, version and organisation, for the settings folders and --version.
// Call right after the application object exists.
void setIdentity();

// False when the arguments ask for something answered without a window (help, version),
// so that main() creates no widget application and these work without a display.
bool needsWindow(int argc, char **argv);

// Reads the arguments (arguments[0] is the program). Relative paths are taken from
// workingFolder. Needs the application object for the help and version texts.
Request parse(const QStringList &arguments, const QString &workingFolder);

// Prints a Help, Version or Error request's text and gives the exit code.
int answer(const Request &request);

} // namespace CommandLine
