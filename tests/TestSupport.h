#pragma once

// Shared by the tests: a fresh program state for each case, the program's own files
// in a temporary folder, small helpers to find the design's controls, and an answerer
// for the real modal windows.

#include "app/Form1.h"
#include "session/ProgramState.h"
#include "platform/AppFolder.h"
#include "textwin/EditClipboard.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

// A fresh program state, an application folder of the test's own, and a usable clipboard
// after a case that made it fail.
struct FreshProgram
{
    QTemporaryDir appFolder;
    FreshProgram()
    {
        resetProgramState();
        AppFolder::setOverride(appFolder.path());
    }
    ~FreshProgram()
    {
        EditClipboard::setUnusableForTesting(false);
        AppFolder::setOverride(QString());
        endPendingQuit();
    }

    // Exit asks the application to quit. Outside QCoreApplication::exec that request
    // stays pending, and every later QEventLoop::exec (a modal window's) would return
    // at once, so the next case's dialogs would never wait. One pass of exec clears it.
    static void endPendingQuit()
    {
        if (!QCoreApplication::instance() || QThread::currentThread()->loopLevel() > 0)
            return;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit); // does nothing outside exec
        QCoreApplication::exec();
    }
};

// A frame's caption as it reads where its path fits: a path too long for the frame loses
// its middle, and the frame's tool tip then holds the whole path. A test's folder has a
// random name under whatever TMPDIR is, so whether its path fits is left to chance.
inline QString titleInFull(const QGroupBox *frame)
{
    QString title = frame->title();
    const qsizetype cut = title.indexOf(QChar(0x2026));
    if (cut < 0 || frame->toolTip().isEmpty())
        return title;
    QString path = frame->toolTip();
    path.replace(QLatin1Char('&'), QLatin1String("&&")); // as the caption shows it
    qsizetype start = 0;
    while (start < cut && !path.startsWith(title.mid(start, cut - start)))
        ++start;
    qsizetype kept = title.size() - cut - 1;
    while (kept > 0 && !path.endsWith(title.mid(cut + 1, kept)))
        --kept;
    return title.left(start) + path + title.mid(cut + 1 + kept);
}

// The main window as the program shows it, without the splash.
inline std::unique_ptr<Form1> makeForm1()
{
    auto form = std::make_unique<Form1>();
    form->show();
    return form;
}

// Selects `length` characters from `start` in a text box, as a drag would.
template <typename TextBox>
void selectText(TextBox *box, int start, int length)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Answers the real modal windows a test opens, as a person would, and keeps any of
// them from outliving the test. Each modal window is handed to `answer` once, when it
// has become the active window: before that an access key finds no shortcut and is
// lost, and the nested exec would wait for ever. A window still up `giveUpMs` after it
// appeared is closed, and so is every later one, so each exec returns and the test
// fails on problem() instead of hanging.
class ModalAnswerer
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(Answer answer, int giveUpMs = 20000)
        : m_answer(std::move(answer)), m_giveUpMs(giveUpMs)
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { poll(); });
        m_poll.start(10);
    }

    int answered() const { return m_answered; }
    // Empty when every window was answered and went in time.
    QString problem() const { return m_problem; }

private:
    struct Seen
    {
        QPointer<QWidget> window;
        QElapsedTimer since;
        bool answered = false;
    };

    void poll()
    {
        // A window that has gone may be shown again (a dialog run twice): it is new then.
        std::erase_if(m_seen, [](const Seen &s) { return !s.window || !s.window->isVisible(); });
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        Seen &seen = entryFor(modal);
        if (m_gaveUp || seen.since.elapsed() > m_giveUpMs) {
            giveUp(modal, seen.answered);
            return;
        }
        if (seen.answered)
            return;
        if (!modal->isActiveWindow()) {
            modal->activateWindow();
            return;
        }
        seen.answered = true;
        ++m_answered;
        // Answered from an event of its own: an answer that opens a further modal
        // window does not stop the polling while that one is up.
        QTimer::singleShot(0, &m_poll, [this, window = QPointer<QWidget>(modal)] {
            if (window)
                m_answer(window);
        });
    }

    Seen &entryFor(QWidget *modal)
    {
        for (Seen &s : m_seen)
            if (s.window == modal)
                return s;
        Seen &added = m_seen.emplace_back();
        added.window = modal;
        added.since.start();
        return added;
    }

    void giveUp(QWidget *modal, bool answered)
    {
        if (!m_gaveUp) {
            m_gaveUp = true;
            m_problem = QStringLiteral("the modal %1 \"%2\" was still up after %3 ms (%4)")
                            .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle())
                            .arg(m_giveUpMs)
                            .arg(answered ? QStringLiteral("its answer did not take") : QStringLiteral("never active"));
            qWarning("ModalAnswerer: %s; closing it and every later one", qPrintable(m_problem));
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject(); // also where Escape and the close control are refused
        else
            modal->close();
        if (modal->isVisible())
            modal->hide();
    }

    Answer m_answer;
    int m_giveUpMs;
    QTimer m_poll;
    std::vector<Seen> m_seen;
    int m_answered = 0;
    bool m_gaveUp = false;
    QString m_problem;
};

} // namespace TestSupport
