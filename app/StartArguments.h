#pragma once

#include "session/CommandLine.h"

class Form1;

// Puts the command line's files on the replace list and opens its folder in the browser,
// as a desktop's "Open with" or a drop on the program's icon expects. Arguments that were
// left out, and files that no longer fit on the list, are named on stderr.
void openStartArguments(Form1 &form, const CommandLine::Request &request);
