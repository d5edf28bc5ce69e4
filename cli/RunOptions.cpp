/*
 * Turns the arguments of the run and undo commands into RunSettings, or else into an error text or
 * a help text. The options live in tables of rows, and a row holds its names, its help and the way
 * its value gets into the settings. allOptions joins the tables into one list that feeds the
 * parser, the help and the settings alike, so these cannot drift apart. RunOptions::parse applies
 * the given rows in table order and then checks what concerns several options together. Helpers
 * that read a value report failure through an error string, and the first one filled ends the
 * parse.
 */
#include "cli/RunOptions.h"

#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/NameList.h"
#include "engine/RunMessages.h"
#include "platform/BoxText.h"
#include "storage/FileNames.h"
#include "storage/SafeWrite.h"

#include <QCommandLineParser>
#include <QDir>

#include <vector>

namespace {

// One option: how it is named and shown, and what it does to the settings (whose
// working folder is set already). A value that cannot be taken leaves its error.
struct OptionRow
{
    // Without the dashes. The pairs in kExclusive and the checks in parse look options up by this
    // text, so a renamed option must be renamed there too.
    const char *name;
    const char *valueName; // nullptr: a switch
    const char *description;
    // A plain function pointer: the lambdas in the tables capture nothing, and whatever a row
    // changes goes through `settings` or `error`.
    void (*apply)(RunSettings &settings, const QString &value, QString &error); // nullptr: a search option
    // Which commands offer it. An option the undo cannot take is still read there, out
    // of its help, so that the undo refuses it with the window's words.
    enum class Takers { RunAndUndo, RunOnly };
    // Read by helpText alone; parse registers and applies the row for both commands whatever
    // stands here.
    Takers takers = Takers::RunAndUndo;
    const char *shortName = nullptr;                // such as "q" for -q
    bool RunSearchOptions::*searchOption = nullptr; // a switch of the window's search options, turned on
};

// Where the bytes stop being UTF-8, for a message; empty when they are UTF-8.
QString notUtf8(QByteArrayView bytes)
{
    // An index from 0, negative when every byte fits. The message counts from 1: for the bytes 61
    // FF the index is 1 and the text says byte 2 (0xff).
    const qsizetype at = FileNames::firstInvalidUtf8(bytes);
    if (at < 0)
        return QString();
    return QStringLiteral("not UTF-8 text: byte %1 (0x%2) is no part of a character")
        .arg(at + 1)
        .arg(uchar(bytes.at(at)), 2, 16, QLatin1Char('0'));
}

// A text given as an argument. One that is not UTF-8 is refused: taken as text it
// would become U+FFFD and then replace that character where pages hold it.
QString argumentText(const char *option, const QString &value, QString &error)
{
    // Tested before the text is used. The value is turned back into its native bytes for the
    // message, so that the byte named is the one that was typed.
    if (FileNames::hasForeignBytes(value)) {
        error = QStringLiteral("--%1 is %2.").arg(QString::fromLatin1(option), notUtf8(FileNames::nativeName(value)));
        return QString();
    }
    return RunOptions::asBoxText(value);
}

// A text read from a file: only a regular file, and only one the size of a box's
// text, so that neither a device nor a huge file is read at all.
QString fileText(const QString &path, const QString &workingFolder, QString &error)
{
    // A relative path counts from the run's working folder, which need not be the process's own;
    // an absolute path stays as it is. Messages show the path as it was given.
    const QString absolute = QDir(workingFolder).absoluteFilePath(path);
    // The limit goes into the read itself, so size and kind of file are settled before there are
    // bytes to look at. The UTF-8 test comes last in the chain because it needs a read that
    // succeeded.
    const ReadResult read = readWholeFile(absolute, BoxText::kMaxBoxFileBytes);
    const QString shown = Console::quotedName(path);
    if (read.status == FileResult::Status::NotRegular) {
        error = QStringLiteral("%1: not a regular file").arg(shown);
    } else if (read.status == FileResult::Status::TooBig) {
        // The shift by 20 turns bytes into whole MiB: 16777216 bytes would show as 16.
        error = QStringLiteral("%1: larger than %2 MiB, the most the Find and Replace boxes take")
                    .arg(shown)
                    .arg(BoxText::kMaxBoxFileBytes >> 20);
    } else if (!read.ok()) {
        error = QStringLiteral("%1: %2").arg(shown, qt_error_string(read.osError));
    } else if (const QString why = notUtf8(read.bytes); !why.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(shown, why);
    }
    // Relies on `error` being empty on entry, as parse hands it over; an error left from before
    // would discard a good text.
    return error.isEmpty() ? RunOptions::asBoxText(QString::fromUtf8(read.bytes)) : QString();
}

// Overwrites `bound` even when the value cannot be read, so the settings are of use only while
// `error` is empty. Option and value go into the message in one arg call, so that a %1 typed in
// the value stays as typed.
void takeSize(std::optional<qint64> &bound, const char *option, const QString &value, QString &error)
{
    bound = FileFilters::parseSize(value);
    if (!bound)
        error = QStringLiteral("--%1: '%2' is not a size (bytes, or a number with k, M or G).")
                    .arg(QString::fromLatin1(option), value);
}

// Leaves `bound` untouched on a value that cannot be read. The current time is handed in as the
// moment that a span such as 7d is counted back from.
void takeWhen(QDateTime &bound, const char *option, const QString &value, QString &error)
{
    const std::optional<QDateTime> when = FileFilters::parseWhen(value, QDateTime::currentDateTime());
    if (when)
        bound = *when;
    else
        error = QStringLiteral("--%1: '%2' is not a time (YYYY-MM-DD, YYYY-MM-DD HH:MM, or a span such as 7d or 12h).")
                    .arg(QString::fromLatin1(option), value);
}

// What to change and how to answer; the search options follow.
const OptionRow kTextOptions[] = {
    {"find", "TEXT", "The text to find.",
     [](RunSettings &s, const QString &v, QString &e) { s.findText = argumentText("find", v, e); }},
    {"find-file", "FILE", "The text to find, read from FILE (UTF-8, several lines).",
     [](RunSettings &s, const QString &v, QString &e) {
         s.findText = fileText(v, s.workingFolder, e);
     }},
    {"replace", "TEXT", "The text to put in its place (may be empty).",
     [](RunSettings &s, const QString &v, QString &e) { s.replaceText = argumentText("replace", v, e); }},
    {"replace-file", "FILE", "The text to put in its place, read from FILE.",
     [](RunSettings &s, const QString &v, QString &e) {
         s.replaceText = fileText(v, s.workingFolder, e);
     }},
    {"set", "FILE",
     "Runs the replace set in FILE in place of --find and --replace: one pair a line, FIND<TAB>REPLACE, "
     "applied in order.",
     [](RunSettings &s, const QString &v, QString &e) {
         // Either the set or the error is taken over. A failed read leaves the settings without a
         // set, but its error ends parse before the check for a missing --find could give a
         // misleading message.
         ReplaceSetFile::Read read = ReplaceSetFile::read(QDir(s.workingFolder).absoluteFilePath(v));
         if (read.set)
             s.set = std::move(read.set);
         else
             e = read.error;
     },
     OptionRow::Takers::RunOnly},
    {"mask", "MASK", "Which files of a folder are taken (default *.htm; several masks separated by ;).",
     [](RunSettings &s, const QString &v, QString &) { s.mask = v; }},
    {"recursive", nullptr, "Takes a folder's subfolders too, as Add ALL does.",
     [](RunSettings &s, const QString &, QString &) { s.recursive = true; }},
    {"match-case", nullptr, "Letter case must match.",
     [](RunSettings &s, const QString &, QString &) { s.matchCase = true; }},
    {"safe", nullptr, "SAFE mode: counts the hits and changes nothing.",
     [](RunSettings &s, const QString &, QString &) { s.safe = true; }},
    {"log", nullptr, "Writes the run's records to the logfile.",
     [](RunSettings &s, const QString &, QString &) { s.log = true; }},
    {"yes", nullptr, "Answers Always Change at the first hit.",
     [](RunSettings &s, const QString &, QString &) { s.answers = RunSettings::Answers::Always; }},
    {"ask", nullptr, "Asks Change, Skip or Always Change at each hit (the default).",
     [](RunSettings &s, const QString &, QString &) { s.answers = RunSettings::Answers::Ask; }},
};

// What the folders' walk leaves out, and what is printed.
const OptionRow kWalkOptions[] = {
    {"exclude", "PATTERNS",
     "Leaves out of the folders the folders and files that match, such as '.git;node_modules;*.min.js' (globs "
     "separated by ;; one with / matches the path below the folder).",
     [](RunSettings &s, const QString &v, QString &) { s.excludePatterns = v.trimmed(); }},
    {"gitignore", nullptr, "Leaves out of the folders what their .gitignore files ignore.",
     [](RunSettings &s, const QString &, QString &) { s.gitIgnore = true; }},
    {"min-size", "SIZE", "Takes from the folders only files of at least SIZE bytes (k, M, G: 1024-based).",
     [](RunSettings &s, const QString &v, QString &e) { takeSize(s.fileFilters.minSize, "min-size", v, e); }},
    {"max-size", "SIZE", "Takes from the folders only files of at most SIZE bytes.",
     [](RunSettings &s, const QString &v, QString &e) { takeSize(s.fileFilters.maxSize, "max-size", v, e); }},
    {"newer-than", "WHEN",
     "Takes from the folders only files modified after WHEN: YYYY-MM-DD[ HH:MM] local time, or 7d, 12h ago.",
     [](RunSettings &s, const QString &v, QString &e) { takeWhen(s.fileFilters.newerThan, "newer-than", v, e); }},
    {"older-than", "WHEN", "Takes from the folders only files modified before WHEN.",
     [](RunSettings &s, const QString &v, QString &e) { takeWhen(s.fileFilters.olderThan, "older-than", v, e); }},
    {"files-from", "FILE",
     "Takes the files and folders named in FILE too, one a line ('-': standard input), such as find or git "
     "ls-files print them.",
     [](RunSettings &s, const QString &v, QString &) { s.filesFrom = v; }},
    {"null", nullptr, "The names of --files-from are separated by NUL bytes (find -print0, git ls-files -z).",
     [](RunSettings &s, const QString &, QString &) { s.nulSeparated = true; }, OptionRow::Takers::RunAndUndo, "0"},
    {"quiet", nullptr, "Prints only failures (and the questions of --ask): no progress, no count.",
     [](RunSettings &s, const QString &, QString &) { s.quiet = true; }, OptionRow::Takers::RunAndUndo, "q"},
    {"verbose", nullptr, "Names each file on standard error as it is done, also where that is no terminal.",
     [](RunSettings &s, const QString &, QString &) { s.verbose = true; }},
    {"preview", nullptr,
     "Writes nothing and asks nothing: prints the unified diff of what the run would write (for patch -p1 or "
     "git apply).",
     [](RunSettings &s, const QString &, QString &) { s.preview = true; }, OptionRow::Takers::RunOnly},
    {"json", nullptr,
     "Prints each hit as a JSON object a line (path, line, column, match, replacement, written), then a summary.",
     [](RunSettings &s, const QString &, QString &) { s.json = true; }, OptionRow::Takers::RunOnly},
    {"color", "WHEN", "Colours the preview's diff: auto (on a terminal, the default), always or never.",
     [](RunSettings &s, const QString &v, QString &e) {
         // The match is exact, letter case included: 'Always' is refused.
         if (v == QLatin1String("auto"))
             s.colour = RunSettings::Colour::Auto;
         else if (v == QLatin1String("always"))
             s.colour = RunSettings::Colour::Always;
         else if (v == QLatin1String("never"))
             s.colour = RunSettings::Colour::Never;
         else
             e = QStringLiteral("--color takes auto, always or never.");
     },
     OptionRow::Takers::RunOnly},
};

// Every option, in the order of --help: the search options as the Options menu lists them.
const std::vector<OptionRow> &allOptions()
{
    // Built at the first call and kept for the life of the program. Later calls see the same rows
    // in the same order, which parse needs when it looks rows up by index.
    static const std::vector<OptionRow> options = [] {
        std::vector<OptionRow> all(std::begin(kTextOptions), std::end(kTextOptions));
        for (const SearchOptionTable::Row &row : SearchOptionTable::rows()) {
            const auto takers = row.undoTakes ? OptionRow::Takers::RunAndUndo : OptionRow::Takers::RunOnly;
            // A search option has no apply function; it carries the member to turn on instead. The
            // values follow the order of OptionRow's fields, so a field added in the middle of the
            // struct shifts them.
            all.push_back({row.flag, nullptr, row.flagHelp, nullptr, takers, nullptr, row.field});
        }
        all.insert(all.end(), std::begin(kWalkOptions), std::end(kWalkOptions));
        return all;
    }();
    return options;
}

// The search option must be tested first, since such a row's function pointer is null and calling
// it would crash.
void apply(const OptionRow &row, RunSettings &settings, const QString &value, QString &error)
{
    if (row.searchOption)
        settings.search.*row.searchOption = true;
    else
        row.apply(settings, value, error);
}

// Options that say the same thing two ways, or the opposite.
const char *const kExclusive[][2] = {{"find", "find-file"}, {"replace", "replace-file"}, {"yes", "ask"},
                                     {"quiet", "verbose"},  {"preview", "safe"},      {"preview", "ask"},
                                     {"set", "find"},       {"set", "find-file"},     {"set", "replace"},
                                     {"set", "replace-file"}};

} // namespace


// Goes through the text once and writes CR LF for each break it meets: "a\nb\r\nc\r" becomes
// "a\r\nb\r\nc\r\n". Text that already has CR LF throughout comes out unchanged, so a second pass
// does no harm.
QString RunOptions::asBoxText(const QString &text)
{
    QString box;
    // A sixteenth more than the text leaves room for the added CRs: 1600 characters reserve 1700.
    // Text with more short lines than that still fits, at the price of a reallocation.
    box.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // A CR takes the LF after it along, or the pair would count as two breaks. The size
            // test comes first because a CR may be the last character.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            box += QLatin1String("\r\n");
        } else {
            box += c;
        }
    }
    return box;
}

namespace {

// Builds the help from the same rows the parser gets, so a new row shows up here by itself. The
// help option has no row and is put in front by hand.
QString helpText(const QString &command, const QString &summary)
{
    const bool undo = command == QLatin1String("undo");
    std::vector<HelpText::Option> shown{{QStringLiteral("-h, --help"), QStringLiteral("Shows this help.")}};
    for (const OptionRow &row : allOptions()) {
        // Hidden from the undo's help only; the parser still knows the option there.
        if (undo && row.takers == OptionRow::Takers::RunOnly)
            continue;
        QString names = QStringLiteral("--") + QString::fromLatin1(row.name);
        // Gives names such as "-q, --quiet"; with a value the next step makes "--mask <MASK>".
        if (row.shortName)
            names = QStringLiteral("-%1, ").arg(QString::fromLatin1(row.shortName)) + names;
        if (row.valueName)
            names += QStringLiteral(" <%1>").arg(QString::fromLatin1(row.valueName));
        shown.push_back({names, QString::fromLatin1(row.description)});
    }
    return HelpText::commandHelp(QStringLiteral("valdrix %1 [options] PATH...").arg(command),
                                 summary + QStringLiteral("\nPATH: files, and folders whose files matching the "
                                                          "mask are taken."),
                                 shown);
}

} // namespace

// Works in stages, each of which returns at its first error: the syntax, the help, options that
// exclude each other, the values, what is missing, and last the paths. `settings` is filled in the
// result only when all of them pass.
RunOptions::Parsed RunOptions::parse(const QString &command, const QString &summary, const QStringList &arguments,
                                     const QString &workingFolder)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    parser.addOption(help);
    // Runs parallel to allOptions(): options[i] belongs to row i. The loop that applies the values
    // depends on it, so nothing may be added to one and not the other.
    std::vector<QCommandLineOption> options;
    for (const OptionRow &row : allOptions()) {
        QStringList names{QString::fromLatin1(row.name)};
        if (row.shortName)
            names.prepend(QString::fromLatin1(row.shortName));
        options.push_back(row.valueName ? QCommandLineOption(names, QString(), QString::fromLatin1(row.valueName))
                                        : QCommandLineOption(names, QString()));
        parser.addOption(options.back());
    }

    Parsed parsed;
    // parse() and not process(), which would print the message and end the program itself. An
    // unknown option fails here even when --help is given too.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Comes before the checks below, so that --help works without a text to find or a PATH.
    if (parser.isSet(help)) {
        parsed.help = helpText(command, summary);
        return parsed;
    }
    // Judged by what was typed, before any value is applied, so a conflict is reported without
    // reading a file for it.
    for (const auto &pair : kExclusive) {
        if (parser.isSet(QString::fromLatin1(pair[0])) && parser.isSet(QString::fromLatin1(pair[1]))) {
            parsed.error = QStringLiteral("--%1 and --%2 exclude each other.")
                               .arg(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
            return parsed;
        }
    }
    RunSettings settings;
    // Must be set before the rows are applied: --find-file, --replace-file and --set resolve their
    // paths against it.
    settings.workingFolder = workingFolder;
    for (size_t i = 0; i < options.size(); ++i) {
        const QStringList values = parser.values(options[i]);
        const OptionRow &row = allOptions()[i];
        // An option with a value counts as given even if that value is empty: --replace '' yields
        // a list of one empty string, and the empty replacement is taken.
        const bool given = row.valueName ? !values.isEmpty() : parser.isSet(options[i]);
        if (!given)
            continue;
        // A switch yields no values, so repeating one passes; an option with a value would
        // otherwise silently drop all but the first.
        if (values.size() > 1) {
            parsed.error = QStringLiteral("--%1 is given more than once.").arg(QString::fromLatin1(row.name));
            return parsed;
        }
        // Fresh for each row, since the helpers treat a filled string as a failure.
        QString error;
        apply(row, settings, values.value(0), error);
        if (!error.isEmpty()) {
            parsed.error = error;
            return parsed;
        }
    }
    // A set brings its own pairs, so this check and the two after it do not concern it; kExclusive
    // has already refused a set together with a text.
    if (!settings.set && !parser.isSet(QStringLiteral("find")) && !parser.isSet(QStringLiteral("find-file"))) {
        parsed.error = QStringLiteral("--find TEXT, --find-file FILE or --set FILE is needed.");
        return parsed;
    }
    // Asks whether the option was given, not whether its text is empty, because an empty
    // replacement is a valid way to delete.
    if (!settings.set && !parser.isSet(QStringLiteral("replace")) && !parser.isSet(QStringLiteral("replace-file"))) {
        parsed.error = QStringLiteral("--replace TEXT or --replace-file FILE is needed (--replace '' deletes).");
        return parsed;
    }
    if (!settings.set && settings.findText.isEmpty() && settings.replaceText.isEmpty()) {
        parsed.error = RunMessages::nothingToFind();
        return parsed;
    }
    // The first positional argument is the command itself; the parser has already skipped the
    // program's name.
    settings.paths = parser.positionalArguments().mid(1);
    if (!settings.filesFrom.isEmpty()) {
        // Both would read the same standard input. Checked before the list is read, so that no
        // input is used up.
        if (settings.filesFrom == QLatin1String("-") && settings.answers == RunSettings::Answers::Ask) {
            parsed.error = QStringLiteral("--files-from - reads the names from standard input, where --ask would "
                                          "read its answers: give --yes.");
            return parsed;
        }
        const NameList list = readNameList(settings.filesFrom, workingFolder, settings.nulSeparated);
        if (!list.error.isEmpty()) {
            parsed.error = list.error;
            return parsed;
        }
        // Names from the list come after the paths of the command line, which keeps the order in
        // which files are taken.
        settings.paths += list.names;
    } else if (settings.nulSeparated) {
        parsed.error = QStringLiteral("-0 is for the names of --files-from.");
        return parsed;
    }
    // Waits until both sources are in, since either one alone may supply the paths.
    if (settings.paths.isEmpty()) {
        parsed.error = settings.filesFrom.isEmpty() ? QStringLiteral("no PATH given.")
                                                    : QStringLiteral("no PATH given, and none in --files-from.");
        return parsed;
    }
    parsed.settings = settings;
    return parsed;
}
