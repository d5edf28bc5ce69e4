#pragma once

#include <QString>

// The application folder holds the program's own files (logfile.txt, default.def,
// the temporary pages, webpg.html, vx.txt, vx.html). It is the folder of the
// executable when that can be written to, otherwise the user's data folder.
namespace AppFolder {
// The folder, created when first needed; no trailing "/".
QString path();
// The folder followed by "/" and the name.
QString file(const QString &name);
// Tests and benchmarks put the program's files in a folder of their own.
void setOverride(const QString &folder);
} // namespace AppFolder
