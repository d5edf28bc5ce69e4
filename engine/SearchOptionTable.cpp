/*
 * Ties each search option to its settings key, menu item and command flag, and loads and saves the
 * options by walking that table. The pointer to member in a row lets one loop reach every listed
 * option; an option without a row is neither loaded nor saved.
 */
#include "engine/SearchOptionTable.h"

#include <QSettings>

namespace {

const SearchOptionTable::Row kRows[] = {
    {&RunSearchOptions::regex, "search/regularExpressions", "mnuRegex",
     QT_TRANSLATE_NOOP("SearchOptions", "&Regular Expressions"), "regex",
     "The find text is a regular expression, as perl writes them; the replace text may use $1 to $9, ${name} "
     "and $$.",
     false},
    {&RunSearchOptions::wholeWords, "search/wholeWords", "mnuWholeWords",
     QT_TRANSLATE_NOOP("SearchOptions", "&Whole Words"), "word",
     "Whole words: a hit must start and end at a word boundary."},
    {&RunSearchOptions::skipBinary, "search/skipBinaryFiles", "mnuSkipBinary",
     QT_TRANSLATE_NOOP("SearchOptions", "Skip &Binary Files"), "skip-binary",
     "Leaves binary files alone: a NUL byte, or no text, in their first 8 KiB."},
    {&RunSearchOptions::preserveCase, "search/preserveCase", "mnuPreserveCase",
     QT_TRANSLATE_NOOP("SearchOptions", "&Preserve Case"), "preserve-case",
     "Without --match-case: each hit's case carries over to its replacement."},
};

} // namespace

std::span<const SearchOptionTable::Row> SearchOptionTable::rows()
{
    return kRows;
}

RunSearchOptions SearchOptionTable::load(const QSettings &saved)
{
    RunSearchOptions options;
    // The field's own default serves for a missing key. A value kept as text counts as off when it
    // is empty, "0" or "false".
    for (const Row &row : kRows)
        options.*row.field = saved.value(QLatin1String(row.settingsKey), options.*row.field).toBool();
    return options;
}

void SearchOptionTable::save(QSettings &saved, const RunSearchOptions &options)
{
    // Options that are off are written too, so that a false replaces a true saved earlier.
    for (const Row &row : kRows)
        saved.setValue(QLatin1String(row.settingsKey), options.*row.field);
}
