#pragma once

// A main window with a replace list of real files, and scripted answers for the
// confirmation window.

#include "LogRecords.h"
#include "TestSupport.h"

#include "platform/Questions.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace RunTest {

inline const QString kConfirmRun =
    QStringLiteral("You are about to find/replace code in ALL your files on your list.\r\nContinue?");
inline const QString kConfirmUndo =
    QStringLiteral("You are about to Undo replacements in ALL the files on your list.\r\nContinue?");

enum Button { Change = 0, Skip = 1, Always = 2 };

// Presses one of Form3's buttons, as a user would.
inline Questions::DialogAction press(Button button)
{
    return [button](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(int(button)))->click();
    };
}

// Closes Form3 by its close box: no answer.
inline Questions::DialogAction closeBox()
{
    return [](QDialog *dialog) { dialog->close(); };
}

// Yes at the question, then Always Change at the first hit.
inline void answerAlways(QuestionScript &s)
{
    s.answer(Questions::Answer::Yes).answerDialog(press(Always));
}

struct Fixture
{
    TestSupport::FreshProgram program;
    QTemporaryDir files;
    std::unique_ptr<Form1> form = TestSupport::makeForm1();

    QString path(const QString &name) const { return files.filePath(name); }

    QString add(const QString &name, const QByteArray &bytes)
    {
        QString p = path(name);
        if (!TestSupport::writeAll(p, bytes))
            qFatal("cannot write %s", qPrintable(p));
        addEntry(p);
        return p;
    }
    void addEntry(const QString &entry)
    {
        form->List1->addItem(entry);
        form->ShowListCount();
    }
    QByteArray content(const QString &name) const { return TestSupport::readAll(path(name)); }
    void boxes(const QString &find, const QString &replace)
    {
        form->Text2->setPlainText(find);
        form->Text3->setPlainText(replace);
    }
    QByteArray log() const { return TestSupport::readAll(RunLog::path()); }
    void run() { form->Command1->click(); }
    // "&Undo" is enabled by the first confirmed run; tests of the undo alone enable it.
    void undo()
    {
        form->cmdUndo->setEnabled(true);
        form->cmdUndo->click();
    }
    QString label(int index) const { return form->Label4[index]->text(); }
    // The run, or the undo with the comparison a run as "Match case" is set would leave.
    void runOrUndo(bool undoing, bool matchCase)
    {
        if (!undoing) {
            run();
            return;
        }
        programState().run.compareMode = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        undo();
    }
};

inline QByteArray fileRecord(const QString &path, const QByteArray &find, const QByteArray &replace)
{
    return RunLog::fileRecord(path, QString::fromUtf8(find), QString::fromUtf8(replace));
}

} // namespace RunTest
