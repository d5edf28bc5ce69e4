#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

class QDialog;
class QWidget;

// Every modal question the program asks goes through here: message boxes, modal
// windows and file dialogs. In normal use each is shown for real. A test installs a
// QuestionScript that answers them in order and records what was asked, so whole
// commands run without a person.
namespace Questions {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Question, Warning, Critical, Information };
enum class Answer { Ok, Cancel, Yes, No };

extern const QString kAppTitle; // "Valdrix"

// A message box: plain text always; an empty title means the application title.
Answer ask(QWidget *parent, const QString &text, Buttons buttons = Buttons::Ok,
           Icon icon = Icon::None, const QString &title = QString());
// A message with an OK button only, no icon.
void tell(QWidget *parent, const QString &text, const QString &title = QString());

// Shows a modal window and returns exec()'s result. A script answers it by running
// an action on the window itself (clicking its buttons), so the window's own code runs.
int exec(QDialog *dialog);

struct FileDialogRequest
{
    QString title;
    QString filter;        // ";;"-separated list, as QFileDialog takes it
    QString initialName;   // file name or path shown at first
    int filterIndex = 0;   // filter chosen at first
    bool overwritePrompt = true; // save dialogs only
};
// The chosen path, or an empty string on cancel. A dialog that starts with a wildcard
// pattern for a name ("*.tpl") takes it as the list's filter: a name with a wildcard,
// or none, is then never returned.
QString openFileName(QWidget *parent, const FileDialogRequest &request);
QString saveFileName(QWidget *parent, const FileDialogRequest &request);

// What a script was asked, in order.
struct Asked
{
    enum class Kind { Message, Dialog, OpenFile, SaveFile } kind;
    QString text;   // message text, dialog object name, or file dialog title
    QString title;  // window title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    FileDialogRequest fileRequest = {}; // file dialogs: what the dialog was asked to show
};

using DialogAction = std::function<void(QDialog *)>;
// A scripted answer: a message box answer, a path for a file dialog ("" cancels),
// or an action run on a modal window instead of its event loop.
using ScriptedAnswer = std::variant<Answer, QString, DialogAction>;

} // namespace Questions

// Installed by a test: while it lives, every question is answered from its queue and
// recorded. A question with no answer left is recorded as unanswered and gets the
// answer a cancelling user would give.
class QuestionScript
{
public:
    QuestionScript();
    ~QuestionScript();
    QuestionScript(const QuestionScript &) = delete;
    QuestionScript &operator=(const QuestionScript &) = delete;

    QuestionScript &answer(Questions::Answer a);
    QuestionScript &answerFile(const QString &path);
    QuestionScript &answerDialog(Questions::DialogAction action);
    // Called at every question before it is answered: the test sees the window as the
    // user would while the question shows.
    QuestionScript &watch(std::function<void(const Questions::Asked &)> watcher);

    const QList<Questions::Asked> &asked() const { return m_asked; }
    QStringList askedTexts() const;
    int unanswered() const { return m_unanswered; }
    int pending() const { return int(m_queue.size()); }

private:
    friend struct QuestionScriptAccess;
    QList<Questions::ScriptedAnswer> m_queue;
    QList<Questions::Asked> m_asked;
    std::function<void(const Questions::Asked &)> m_watcher;
    int m_unanswered = 0;
    QuestionScript *m_previous = nullptr;
};
