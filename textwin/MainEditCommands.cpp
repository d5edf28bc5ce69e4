#include "textwin/MainEditCommands.h"

#include "app/Form1.h"
#include "app/SubsystemWiring.h"
#include "gather/FilePreview.h"
#include "platform/AppState.h"
#include "platform/EditBoxText.h"
#include "textwin/EditClipboard.h"
#include "textwin/RtfPlainText.h"
#include "textwin/TextBoxCommands.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

void MainEditCommands::cut(Form1 &form)
{
    QWidget *focused = form.focusWidget();
    if (!focused || !EditClipboard::usable())
        return;
    if (focused == form.Text1)
        filePreview(form).documentText(); // cut from the text the box is about to show
    // Each control does its own cut on the standard key; one without a cut ignores it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    QCoreApplication::sendEvent(focused, &press);
    QCoreApplication::sendEvent(focused, &release);
}

void MainEditCommands::copy(Form1 &form)
{
    const QTextEdit &text = filePreview(form).documentText();
    EditClipboard::setData(EditClipboard::kRichTextFormat, RtfPlainText::fromPlainText(selectedPlainText(text.textCursor())));
}

void MainEditCommands::paste(Form1 &form)
{
    const qint64 box = appState().focusedBox;
    QPlainTextEdit *target = box == 2 ? form.Text2 : box == 3 ? form.Text3 : nullptr;
    if (!target)
        return;
    const std::optional<QByteArray> rich = EditClipboard::data(EditClipboard::kRichTextFormat);
    if (!rich)
        return;
    setBoxPlainText(target, RtfPlainText::toPlainText(*rich));
}

void MainEditCommands::clearFind(Form1 &form)
{
    setBoxPlainText(form.Text2, QString());
}

void MainEditCommands::clearReplace(Form1 &form)
{
    setBoxPlainText(form.Text3, QString());
}
