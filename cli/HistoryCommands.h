#pragma once

#include <QStringList>

class Console;

// `valdrix history`, `valdrix show RUN [FILE]` and `valdrix revert RUN [FILE...]`: the run
// history on the terminal. RUN is a number from `valdrix history` or "last".
namespace Cli {

int historyCommand(const QStringList &arguments, Console &console);
int showCommand(const QStringList &arguments, const QString &workingFolder, Console &console);
int revertCommand(const QStringList &arguments, const QString &workingFolder, Console &console);

} // namespace Cli
