/*
 * Runs the edit commands on the boxes the host names, reaching the clipboard through EditClipboard
 * except in cut, where the control does the work itself. Copy and paste meet in the rich-text
 * format: one wraps the selection in RTF, the other takes the plain text out again.
 */
#include "textwin/MainEditCommands.h"

#include "platform/EditBoxText.h"
#include "textwin/EditClipboard.h"
#include "textwin/RtfPlainText.h"
#include "textwin/TextBoxCommands.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

void MainEditCommands::cut(MainEditHost &host)
{
    QWidget *focused = host.window()->focusWidget();
    if (!focused || !EditClipboard::usable())
        return;
    // Called for its effect alone; the result is not used.
    if (host.isDocumentBox(focused))
        host.documentText(); // cut from the text the box is about to show
    // Each control does its own cut on the standard key; one without a cut ignores it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    // sendEvent delivers at once and does not take ownership, so both events can live on the
    // stack.
    QCoreApplication::sendEvent(focused, &press);
    QCoreApplication::sendEvent(focused, &release);
}

void MainEditCommands::copy(MainEditHost &host)
{
    const QTextEdit &text = host.documentText();
    EditClipboard::setData(EditClipboard::kRichTextFormat,
                           RtfPlainText::fromPlainText(selectedPlainText(text.textCursor())));
}

void MainEditCommands::paste(MainEditHost &host)
{
    QPlainTextEdit *target = host.lastFocusedBox();
    if (!target)
        return;
    const std::optional<QByteArray> rich = EditClipboard::data(EditClipboard::kRichTextFormat);
    // No value means an unusable clipboard and leaves the box alone; empty bytes go on and empty
    // it.
    if (!rich)
        return;
    setBoxPlainText(target, RtfPlainText::toPlainText(*rich));
}

void MainEditCommands::clearFind(MainEditHost &host)
{
    setBoxPlainText(host.findBox(), QString());
}

void MainEditCommands::clearReplace(MainEditHost &host)
{
    setBoxPlainText(host.replaceBox(), QString());
}
