#include "cli/ConsoleRunHost.h"

#include "session/ProgramState.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/HitQuestion.h"
#include "cli/PathGathering.h"
#include "engine/RunLog.h"

namespace {
// The window's messages break lines with CR LF; a page's name in one may hold what a
// terminal would act on.
QString terminalText(const QString &text)
{
    QStringList lines = text.split(QLatin1String("\r\n"));
    for (QString &line : lines)
        line = Console::printable(line);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

ConsoleRunHost::ConsoleRunHost(const RunSettings &settings, FileStream &files, Console &console)
    : m_settings(settings), m_files(files), m_console(console)
{}

int ConsoleRunHost::entryCount() const { return int(m_files.found()); }
bool ConsoleRunHost::hasEntry(int index) { return m_files.has(index); }
QString ConsoleRunHost::entry(int index) const { return m_files.at(index); }
qint64 ConsoleRunHost::total() const { return m_files.total(); }

int ConsoleRunHost::exitCode() const
{
    // No file at all is not a file that failed: the paths named nothing to run over.
    if (m_noFiles)
        return Cli::kExitBadArguments;
    return m_failed || m_abandoned || !m_completed ? 1 : 0;
}

// The terminal has no other window; the record is the program's one, set up by the
// command from its arguments.
RunState &ConsoleRunHost::state()
{
    return programState().run;
}

QString ConsoleRunHost::selectedPath() const
{
    return m_files.at(m_selected);
}

void ConsoleRunHost::setRunning(bool running)
{
    if (!running)
        endProgress();
}

void ConsoleRunHost::endProgress()
{
    m_console.endProgress();
}

void ConsoleRunHost::abandonRun()
{
    // From here on ending() is true, and letEventsThrough() and askConfirmation() give false.
    m_abandoned = true;
    m_console.endProgress();
}

void ConsoleRunHost::selectEntry(int index)
{
    m_selected = index;
    // The undo counts no files; an entry taken on means those before it are done.
    if (index > m_filesDone && index <= m_files.found())
        setFilesScanned(index);
}

void ConsoleRunHost::setFilesScanned(qint64 files)
{
    m_filesDone = qMax(m_filesDone, files);
    m_console.progress(m_filesDone, total(), m_files.at(m_filesDone - 1));
}

void ConsoleRunHost::showDocument(const RunDocument &document, qsizetype selectionStart, qsizetype selectionLength)
{
    // The position is recorded even when no question will follow; the text around the hit is
    // worked out only when one may be asked.
    m_shown = {m_selected, selectionStart, selectionLength, QString()};
    if (m_settings.answers != RunSettings::Answers::Ask || selectionLength == 0)
        return;
    const bool terminal = m_console.outIsTerminal();
    const HitQuestion::HitLines lines = HitQuestion::hitLines(
        document, selectionStart, selectionLength, terminal ? QStringLiteral("\033[7m") : QStringLiteral(">>>"),
        terminal ? QStringLiteral("\033[27m") : QStringLiteral("<<<"));
    m_shown.lines = QStringLiteral("line %1: %2").arg(lines.lineNumber).arg(lines.text);
}

bool ConsoleRunHost::askConfirmation()
{
    if (m_abandoned)
        return false;
    if (m_settings.answers == RunSettings::Answers::Always) {
        state().heldAnswer = HitAnswer::AlwaysChange;
        return true;
    }
    if (state().answerHeld() && m_shown == m_asked)
        return true; // the same hit again: the answer given stands
    return askOnTerminal();
}

bool ConsoleRunHost::askOnTerminal()
{
    m_asked = m_shown;
    m_console.say(QStringLiteral("Found code in: ") + Console::quotedName(selectedPath()));
    if (!m_promptPair.isEmpty())
        m_console.say(QStringLiteral("Pair ") + Console::printable(m_promptPair));
    if (!m_shown.lines.isEmpty())
        m_console.say(m_shown.lines);
    for (;;) {
        m_console.sayWithoutNewline(QStringLiteral("Select Action. [c]hange, [s]kip, [a]lways change? "));
        const std::optional<QString> typed = m_console.readLine();
        if (!typed) {
            m_console.say(QString());
            m_console.fail(QStringLiteral("no answer on standard input: the run ends here; %1 and the files "
                                          "after it are left as they were.")
                               .arg(Console::quotedName(selectedPath())));
            m_abandoned = true;
            return false;
        }
        if (const std::optional<HitAnswer> answer = HitQuestion::parseAnswer(*typed)) {
            state().heldAnswer = *answer;
            return true;
        }
    }
}

bool ConsoleRunHost::confirm(const QString &text)
{
    m_console.note(terminalText(text) + QStringLiteral(" Yes"));
    return true;
}

void ConsoleRunHost::report(const RunMessage &message, bool failure)
{
    const QString &text = message.text;
    if (!failure) {
        if (message.kind == RunMessageKind::Closing) {
            // Through the whole list: the undo, which counts no files, has done its last.
            m_completed = true;
            setFilesScanned(m_files.found());
            m_console.endProgress();
        }
        m_console.note(terminalText(text));
        return;
    }
    m_failed = true;
    const QString path = message.kind == RunMessageKind::LogFailure ? RunLog::path() : selectedPath();
    const QString shown = terminalText(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_console.fail(path.isEmpty() ? shown : Console::quotedName(path) + QStringLiteral(": ") + shown);
}

void ConsoleRunHost::tell(const RunMessage &message)
{
    report(message, message.kind == RunMessageKind::FileFailure || message.kind == RunMessageKind::LogFailure);
}

void ConsoleRunHost::warn(const RunMessage &message)
{
    // Both of the runs' warnings end them: a file too big, or no files at all.
    if (entryCount() == 0 && m_selected < 0) {
        m_noFiles = true;
        m_console.fail(terminalText(message.text)
                       + QStringLiteral(" No file of the paths given matches the mask %1.").arg(m_settings.mask));
        return;
    }
    report(message, true);
}
