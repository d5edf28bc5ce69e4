#pragma once

#include "cli/RunSettings.h"
#include "engine/RunHost.h"

class Console;
class FileStream;

// The runs' window on a terminal. The boxes and options come from the arguments, the
// replace list is the stream of the files walked, the confirmation window is a question on the
// terminal (or Always Change given at once), and every other question is answered Yes
// and printed. Failures go to standard error with the file they are about.
class ConsoleRunHost : public RunHost
{
public:
    ConsoleRunHost(const RunSettings &settings, FileStream &files, Console &console);

    // Exit code of the command once the run returned: 0 when it went through the
    // whole list without a failure, 1 otherwise.
    int exitCode() const;
    // The undo reports no files done; its driver ends the progress itself.
    void endProgress();

    QString findBoxText() const override { return m_settings.findText; }
    QString replaceBoxText() const override { return m_settings.replaceText; }
    bool matchCaseChecked() const override { return m_settings.matchCase; }
    bool loggingOn() const override { return m_settings.log; }
    RunSearchOptions searchOptions() const override { return m_settings.searchOptions(); }
    const ReplaceSet *replaceSet() const override { return m_settings.set ? &*m_settings.set : nullptr; }
    void setPromptPair(const QString &caption) override { m_promptPair = caption; }
    RunState &state() override;
    void showStopCaption(bool) override {}
    void enableUndo() override {}
    void setRunning(bool running) override;
    void abandonRun() override;
    int entryCount() const override; // as many as the walk found so far
    bool hasEntry(int index) override;
    QString entry(int index) const override;
    void selectEntry(int index) override;
    void showDocument(const RunDocument &document, qsizetype selectionStart, qsizetype selectionLength) override;
    void documentProgress(const RunDocument &) override {}
    void clearDocument() override {}
    void setFilesScanned(qint64 files) override;
    void setReplacementsMade(qint64) override {}
    void repaintWindow() override {}
    bool askConfirmation() override;
    bool letEventsThrough() override { return !m_abandoned; }
    bool confirm(const QString &text) override;
    void tell(const RunMessage &message) override;
    void warn(const RunMessage &message) override;
    bool ending() const override { return m_abandoned; }

private:
    bool askOnTerminal();
    void report(const RunMessage &message, bool failure);
    QString selectedPath() const;
    qint64 total() const; // -1 while the walk goes on

    const RunSettings &m_settings;
    FileStream &m_files;
    Console &m_console;
    int m_selected = -1;
    qint64 m_filesDone = 0;
    bool m_failed = false;
    bool m_noFiles = false; // nothing to run over: the paths gave no file
    bool m_completed = false;
    bool m_abandoned = false;

    // The hit shown last, and the one the last question was about: the run asks again
    // about the same hit (with it selected, and after a Skip), which on a terminal
    // the answer already given answers.
    struct Shown
    {
        int entry = -1;
        qsizetype start = -1;
        qsizetype length = -1;
        QString lines; // what the question shows
        bool operator==(const Shown &o) const { return entry == o.entry && start == o.start && length == o.length; }
    };
    Shown m_shown;
    Shown m_asked;
    QString m_promptPair; // the set's pair the question is about
};
