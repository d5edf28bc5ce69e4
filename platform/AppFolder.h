#pragma once

#include <QString>

// Where the program keeps its own files. A portable or build-tree copy keeps them all in
// the folder of its executable. An installed copy never writes beside its executable:
// it uses the desktop's folders for each kind of file.
namespace AppFolder {

// Settings and templates (default.def): the config folder when installed.
QString configFile(const QString &name);
// settings.ini, for reading.
QString settingsFile();
// settings.ini, for a QSettings that writes it: made first as a file only this user may
// read (0600), and one of ours made so, because QSettings keeps an existing file's mode
// but makes a new one with the umask's. What cannot be made shows in the QSettings' write.
QString settingsFileToWrite();
// What the program records and the user may want back (logfile.txt): the data folder.
QString dataFile(const QString &name);
// Pages and copies made only to be shown or read once (webpg.html, tmp*.html, vx.txt,
// the help copy vx.html): a private folder (0700) in the runtime or cache folder.
QString scratchFile(const QString &name);

// Tests and benchmarks put all of the program's files in one folder of their own.
void setOverride(const QString &folder);

// What decides between the two layouts; each field is read from the running program.
struct Situation
{
    QString executableFolder;
    QString installedBinFolder; // the install prefix's bin, as built
    bool executableFolderWritable = true;
    bool installedByBuild = false; // the VALDRIX_INSTALLED_LAYOUT build option
};
// An installed copy: its executable is in the prefix's bin, or sits in a bin whose
// share/applications holds our desktop entry (a relocated or unpacked install), or
// has no writable folder, or the build says so.
bool isInstalledCopy(const Situation &situation);

struct Folders
{
    QString config;
    QString data;
    QString scratch;
};
// The folders for a situation, created as needed (the scratch folder 0700).
Folders foldersFor(const Situation &situation);
Situation currentSituation();

} // namespace AppFolder
