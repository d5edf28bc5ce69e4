#pragma once

#include "engine/ReplaceSet.h"
#include "engine/RunHost.h"
#include "gather/WalkFilter.h"

#include <QString>
#include <QStringList>

// What `valdrix run` and `valdrix undo` were asked to do, read from their arguments.
struct RunSettings
{
    enum class Answers { Ask, Always };
    enum class Colour { Auto, Always, Never };

    QString findText;                       // as the Find box would hold it: lines joined by CR LF
    QString replaceText;                    // as the Replace box would hold it
    std::optional<ReplaceSet> set;          // --set: its pairs in place of the two texts
    QString mask = QStringLiteral("*.htm"); // the main window's mask box at start
    bool recursive = false;
    bool matchCase = false;
    bool safe = false;
    bool log = false;
    Answers answers = Answers::Ask;
    RunSearchOptions search; // the Options menu's search options, all off as there by default
    QString excludePatterns; // as the Exclude window's line; empty: nothing
    bool gitIgnore = false;
    FileFilters fileFilters;      // of the File Filters window
    QString filesFrom;            // --files-from: a file of names ("-": standard input); empty: none
    bool nulSeparated = false;    // its names are separated by NUL bytes, not line breaks
    bool quiet = false;           // only failures are printed
    bool verbose = false;         // each file is named as it is done, terminal or not
    bool preview = false;         // nothing is written: the diff of what would be is printed
    bool json = false;            // the hits as JSON Lines on standard output
    Colour colour = Colour::Auto; // of the preview's diff; auto: on a terminal
    QStringList paths;            // as given, then those of --files-from
    QString workingFolder;        // relative paths are taken from here

    // The same options as the window hands them to its runs and its folder walks.
    RunSearchOptions searchOptions() const { return search; }
    WalkOptions walkOptions() const { return {excludePatterns, gitIgnore, search.skipBinary, fileFilters}; }
};
