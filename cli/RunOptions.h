#pragma once

#include "cli/RunSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// The options of `valdrix run` and `valdrix undo`, one row of a table each
// (RunOptions.cpp); a new option is one more row and a field of RunSettings.
namespace RunOptions {

struct Parsed
{
    std::optional<RunSettings> settings; // none: `error` says why, or help was asked
    QString error;                       // what is wrong with the arguments
    QString help;                        // the command's --help text
};

// arguments[0] is the program, arguments[1] the command.
Parsed parse(const QString &command, const QString &summary, const QStringList &arguments,
             const QString &workingFolder);

// A text given on the command line or read from a file, with its line breaks as the
// boxes hold them: every CR LF, lone CR and lone LF becomes CR LF.
QString asBoxText(const QString &text);

} // namespace RunOptions
