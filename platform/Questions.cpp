#include "platform/Questions.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

const QString Questions::kAppTitle = QStringLiteral("Valdrix");

namespace {
QuestionScript *g_script = nullptr;
} // namespace

struct QuestionScriptAccess
{
    static QuestionScript *current() { return g_script; }
    // The next scripted answer, if it is of the wanted kind; records the question.
    template <typename T>
    static std::optional<T> take(const Questions::Asked &asked)
    {
        g_script->m_asked.append(asked);
        if (g_script->m_watcher)
            g_script->m_watcher(asked);
        if (!g_script->m_queue.isEmpty() && std::holds_alternative<T>(g_script->m_queue.first()))
            return std::get<T>(g_script->m_queue.takeFirst());
        ++g_script->m_unanswered;
        return std::nullopt;
    }
};

QuestionScript::QuestionScript() : m_previous(g_script) { g_script = this; }
QuestionScript::~QuestionScript() { g_script = m_previous; }

QuestionScript &QuestionScript::answer(Questions::Answer a)
{
    m_queue.append(a);
    return *this;
}

QuestionScript &QuestionScript::answerFile(const QString &path)
{
    m_queue.append(path);
    return *this;
}

QuestionScript &QuestionScript::answerDialog(Questions::DialogAction action)
{
    m_queue.append(std::move(action));
    return *this;
}

QuestionScript &QuestionScript::watch(std::function<void(const Questions::Asked &)> watcher)
{
    m_watcher = std::move(watcher);
    return *this;
}

QStringList QuestionScript::askedTexts() const
{
    QStringList texts;
    for (const auto &a : m_asked)
        texts << a.text;
    return texts;
}

namespace Questions {

namespace {
QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// What a user who closes the box with Escape or its close control answers.
Answer escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

// A Yes/No question has no answer that means "never mind": the box cannot be dismissed
// with Escape or its close control, only answered (a No may empty the replace list).
class AnswerRequiredBox : public QMessageBox
{
public:
    AnswerRequiredBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                      QWidget *parent)
        : QMessageBox(icon, title, text, buttons, parent)
    {
        // Its frame offers no close control: the window does not offer what it refuses.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

Answer fromStandard(int button, Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return escapeAnswer(buttons);
    }
}
} // namespace

Answer ask(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? kAppTitle : title;
    if (QuestionScriptAccess::current()) {
        const auto answer = QuestionScriptAccess::take<Answer>(
            {Asked::Kind::Message, text, shownTitle, buttons, icon});
        return answer.value_or(escapeAnswer(buttons));
    }
    // On the heap and watched: a window that closes itself on a timer (the timed About)
    // may go while its box waits, and takes the box along.
    QPointer<QMessageBox> box = buttons == Buttons::YesNo
        ? new AnswerRequiredBox(standardIcon(icon), shownTitle, text, standardButtons(buttons), parent)
        : new QMessageBox(standardIcon(icon), shownTitle, text, standardButtons(buttons), parent);
    box->setTextFormat(Qt::PlainText);
    const int result = box->exec();
    if (!box)
        return escapeAnswer(buttons);
    delete box;
    return fromStandard(result, buttons);
}

void tell(QWidget *parent, const QString &text, const QString &title)
{
    ask(parent, text, Buttons::Ok, Icon::None, title);
}

int exec(QDialog *dialog)
{
    if (QuestionScriptAccess::current()) {
        const auto action = QuestionScriptAccess::take<DialogAction>(
            {Asked::Kind::Dialog, dialog->objectName(), dialog->windowTitle()});
        if (!action) {
            dialog->reject();
            return dialog->result();
        }
        dialog->setResult(QDialog::Rejected);
        (*action)(dialog);
        return dialog->result();
    }
    return dialog->exec();
}

namespace {
// The dialog's name filters for a request's filter. Every entry keeps its caption as
// written, and "*.*" in it lists every file, names without a dot (README) too, as it
// means in the designs the captions come from; Qt's "*.*" wants a dot. The real
// patterns follow in a last pair of parentheses, which the dialog hides
// (HideNameFilterDetails), so the user sees each caption exactly as designed.
QStringList dialogNameFilters(const QString &filter)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    QStringList filters;
    for (const QString &entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = patterns.match(entry);
        QStringList wanted = (match.hasMatch() ? match.captured(1) : entry).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString &pattern : wanted)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        filters << entry + QStringLiteral(" (") + wanted.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

// A name with a wildcard, or none at all, names no file: in a dialog that starts
// with such a pattern ("*.tpl") it is a filter for the list.
bool namesNoFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// A dialog that starts with a pattern for a name ("*.tpl") takes every pattern, and
// an empty name, as no file.
bool patternsNameNoFile(const FileDialogRequest &request)
{
    return !request.initialName.isEmpty() && namesNoFile(request.initialName);
}

// Accepted with a pattern for a name, such a dialog ends as if cancelled, before Qt
// would save to a file of that name or tell that it cannot find one.
class FileChooser : public QFileDialog
{
public:
    FileChooser(QWidget *parent, const FileDialogRequest &request)
        : QFileDialog(parent, request.title), m_patternsNameNoFile(patternsNameNoFile(request))
    {
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (m_patternsNameNoFile && (chosen.isEmpty() || namesNoFile(chosen.constFirst()))) {
            reject();
            return;
        }
        QFileDialog::accept();
    }

private:
    const bool m_patternsNameNoFile;
};

QString askForFile(QWidget *parent, const FileDialogRequest &request, bool save)
{
    const Asked::Kind kind = save ? Asked::Kind::SaveFile : Asked::Kind::OpenFile;
    if (QuestionScriptAccess::current()) {
        Asked asked{kind, request.title, request.title};
        asked.fileRequest = request;
        return QuestionScriptAccess::take<QString>(asked).value_or(QString());
    }
    FileChooser dialog(parent, request);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = dialogNameFilters(request.filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex));
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// A scripted answer is what the user accepted, so it passes the same check.
QString runFileDialog(QWidget *parent, const FileDialogRequest &request, bool save)
{
    const QString chosen = askForFile(parent, request, save);
    return patternsNameNoFile(request) && namesNoFile(chosen) ? QString() : chosen;
}
} // namespace

QString openFileName(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, false);
}

QString saveFileName(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, true);
}

} // namespace Questions
