#pragma once

// The runs without any window: a RunHost whose boxes, list and answers a test sets,
// and which writes down in order what the run asks and tells, with the program's
// files in temporary folders. Links only the libraries without widgets.

#include "document/RunDocument.h"
#include "engine/FindReplaceRun.h"
#include "engine/RunHost.h"
#include "engine/RunLog.h"
#include "engine/RunState.h"
#include "history/RunHistory.h"
#include "platform/AppFolder.h"
#include "storage/WriteJournal.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// The run's closing messages, as the user reads them.
namespace RunTexts {
inline const QString kNotFound = QStringLiteral("Code not found. No replacements have been done!");
inline QString done(int count)
{
    return QStringLiteral("Code found and %1 replacements have been done!").arg(count);
}
} // namespace RunTexts

class FakeRunHost : public RunHost
{
public:
    // The boxes as the window hands them over: lines joined by CR LF.
    QString find;
    QString replace;
    bool matchCase = false;
    bool logging = true;
    RunSearchOptions options;
    QStringList entries;
    RunState record; // the run's record; the program's global one stays untouched

    // Answers at the confirmation window, one letter per showing: c Change, s Skip,
    // a Always Change, x its close box (no answer). A showing with none left is noted
    // and gets no answer.
    QString answers;
    bool yesAtQuestions = true;
    // Called at every showing (counted from 1) before its answer, and whenever the run
    // lets events through: a test edits the boxes, presses Stop or ends the program there.
    std::function<void(int showing)> atPrompt;
    std::function<void()> atEvents;
    bool programEnding = false;

    // What the run asked and told, in order: the questions' and messages' texts, and
    // "Form3" for each showing of the confirmation window.
    QStringList asked;
    QList<RunMessage> messages; // what was told or warned, in order
    QStringList selections;     // the hit selected at each showing with one
    int unanswered = 0;
    qint64 filesScanned = -1; // as last reported; -1: never
    qint64 replacementsMade = -1;
    bool stopCaption = false;
    bool undoEnabled = false;

    QString findBoxText() const override { return find; }
    QString replaceBoxText() const override { return replace; }
    bool matchCaseChecked() const override { return matchCase; }
    bool loggingOn() const override { return logging; }
    RunState &state() override { return record; }
    RunSearchOptions searchOptions() const override { return options; }
    void showStopCaption(bool stop) override { stopCaption = stop; }
    void enableUndo() override { undoEnabled = true; }
    void setRunning(bool) override {}
    void abandonRun() override {}
    int entryCount() const override { return int(entries.size()); }
    QString entry(int index) const override { return entries.value(index); }
    void selectEntry(int) override {}
    void showDocument(const RunDocument &document, qsizetype start, qsizetype length) override
    {
        if (length > 0)
            selections << document.currentText(start, start + length);
    }
    void documentProgress(const RunDocument &) override {}
    void clearDocument() override {}
    void setFilesScanned(qint64 files) override { filesScanned = files; }
    void setReplacementsMade(qint64 replacements) override { replacementsMade = replacements; }
    void repaintWindow() override {}
    bool askConfirmation() override
    {
        asked << QStringLiteral("Form3");
        if (atPrompt)
            atPrompt(int(asked.count(QStringLiteral("Form3"))));
        if (programEnding)
            return false;
        if (answers.isEmpty()) {
            ++unanswered;
            return true;
        }
        const QChar letter = answers.front();
        answers.remove(0, 1);
        if (letter == u'c')
            record.heldAnswer = HitAnswer::Change;
        else if (letter == u's')
            record.heldAnswer = HitAnswer::Skip;
        else if (letter == u'a')
            record.heldAnswer = HitAnswer::AlwaysChange;
        return true;
    }
    bool letEventsThrough() override
    {
        if (atEvents)
            atEvents();
        return !programEnding;
    }
    bool confirm(const QString &text) override
    {
        asked << text;
        return yesAtQuestions;
    }
    void tell(const RunMessage &message) override { note(message); }
    void warn(const RunMessage &message) override { note(message); }
    bool ending() const override { return programEnding; }

    // The kind of the message told with this text; Note when there is none.
    RunMessageKind kindOf(const QString &text) const
    {
        for (const RunMessage &m : messages)
            if (m.text == text)
                return m.kind;
        return RunMessageKind::Note;
    }

private:
    void note(const RunMessage &message)
    {
        asked << message.text;
        messages << message;
    }
};

// A host, a run over it, and the pages of one case in a folder of their own.
template <class Host = FakeRunHost>
struct CoreRunWith
{
    QTemporaryDir programFolder;
    QTemporaryDir files;
    Host host;
    FindReplaceRun run{host};

    CoreRunWith()
    {
        AppFolder::setOverride(programFolder.path());
        WriteJournal::setFolder(programFolder.filePath(QStringLiteral("journal")));
        RunHistory::setFolder(programFolder.filePath(QStringLiteral("history")));
    }
    ~CoreRunWith() { AppFolder::setOverride(QString()); }

    QString path(const QString &name) const { return files.filePath(name); }
    // Written and added to the list.
    QString add(const QString &name, const QByteArray &bytes)
    {
        QString p = path(name);
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(p));
        host.entries << p;
        return p;
    }
    QByteArray content(const QString &name) const { return contentOf(path(name)); }
    // A table's pages: f0.htm, f1.htm, ... written and added in order, and read back.
    static QString pageName(qsizetype i) { return QStringLiteral("f%1.htm").arg(i); }
    void addPages(const QByteArrayList &pages)
    {
        for (qsizetype i = 0; i < pages.size(); ++i)
            add(pageName(i), pages.at(i));
    }
    QByteArrayList pages(qsizetype count) const
    {
        QByteArrayList contents;
        for (qsizetype i = 0; i < count; ++i)
            contents << content(pageName(i));
        return contents;
    }
    QByteArray log() const { return contentOf(RunLog::path()); }

    static QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};
using CoreRun = CoreRunWith<>;
