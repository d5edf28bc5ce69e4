#pragma once

#include "document/FindPattern.h"

#include <QtGlobal>

#include <span>

class QSettings;

// How a run searches beyond the design's options, all off by default; read when the
// run starts.
struct RunSearchOptions
{
    bool regex = false;        // the Find text is a regular expression, the Replace text its template
    bool wholeWords = false;   // hits may not cut into words
    bool skipBinary = false;   // binary files are left alone
    bool preserveCase = false; // with case ignored: each hit's case carries over to its replacement

    FindOptions findOptions(Qt::CaseSensitivity compareMode) const
    {
        const bool ignoreCase = compareMode == Qt::CaseInsensitive;
        return {regex, wholeWords, ignoreCase, preserveCase && ignoreCase};
    }

    bool operator==(const RunSearchOptions &) const = default;
};

// The search options by name: the Options menu's check items, their keys in
// settings.ini and the flags of `valdrix run` are all made from these rows, so a new
// option is one row here and what the run does with it. Each is off until chosen, as
// RunSearchOptions has it: a flag turns it on.
namespace SearchOptionTable {

struct Row
{
    bool RunSearchOptions::*field; // what the runs read
    const char *settingsKey;       // in settings.ini
    const char *menuItem;          // the Options menu's item, by its object name
    const char *caption;           // its caption, a source text of the context "SearchOptions"
    const char *flag;              // of `valdrix run`, without its dashes
    const char *flagHelp;          // the flag's line in --help (English, as all the commands' output)
    bool undoTakes = true;         // false: the undo refuses it, so its --help does not offer it
};

// In the order of the menu and of the commands' --help.
std::span<const Row> rows();

// As settings.ini keeps them; an option it does not name is off.
RunSearchOptions load(const QSettings &saved);
void save(QSettings &saved, const RunSearchOptions &options);

} // namespace SearchOptionTable
