/*
 * Moves text between one plain-text box and files or the clipboard. Opening decodes the file's
 * bytes, shows them with the box's line breaks and records the codec on the box's document; saving
 * hands that codec to the encoder, so the way a file was read also steers how it is written. The
 * last chosen path is kept only to fill in the next dialog. The clipboard commands work through a
 * copy of the box's text cursor and put it back after a change.
 */
#include "textwin/TextBoxCommands.h"

#include "document/DocumentLimits.h"
#include "platform/BoxText.h"
#include "platform/EditBoxText.h"
#include "platform/LongText.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"
#include "textwin/EditClipboard.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
// Only marked for translation here; the lookup happens in fileRequest(), while kFileFilter keeps
// the untranslated wording.
const char *const kFilterText = QT_TRANSLATE_NOOP(
    "TextBoxCommands", "All Files (*.*);;Text Files (*.Txt);;HTML Pages (*.html);;HTML Pages (*.htm)");
const char *const kNothingSaved = QT_TRANSLATE_NOOP("TextBoxCommands", "You canceled! Nothing has been saved!");
} // namespace

const QString TextBoxCommands::kFileFilter = QString::fromLatin1(kFilterText);

namespace {

Questions::FileDialogRequest fileRequest(const QString &title, const QString &lastName)
{
    Questions::FileDialogRequest request;
    request.title = title;
    request.filter = TextBoxCommands::tr(kFilterText); // the dialog shows the filter names
    // Counted from zero: 2 is the third entry, "HTML Pages (*.html)". Reordering kFilterText means
    // changing kInitialFilter too.
    request.filterIndex = TextBoxCommands::kInitialFilter;
    request.initialName = lastName;
    // An existing file is replaced without a question; the user has just chosen it.
    request.overwritePrompt = false;
    return request;
}
} // namespace

TextBoxCommands::TextBoxCommands(QWidget *window, QPlainTextEdit *box)
    : QObject(window), m_window(window), m_box(box)
{
}

void TextBoxCommands::newText()
{
    LongText::show(m_box, QString());
}

void TextBoxCommands::open()
{
    const QString path = Questions::openFileName(m_window, fileRequest(tr("Open"), m_lastName));
    if (path.isEmpty())
        return;
    // Remembered before the read, so a file that fails to load still fills in the next dialog.
    m_lastName = path;
    const ReadResult read = readWholeFile(path, kMaxDocumentBytes);
    if (!read.ok())
        return;
    const DocumentText document = decodeDocument(read.bytes);
    LongText::show(m_box, BoxText::withBoxLineBreaks(document.text));
    setBoxSourceCodec(m_box->document(), document.codec);
}

void TextBoxCommands::save()
{
    // Read before the dialog, so an empty box never asks for a name.
    const QString text = boxPlainText(m_box);
    if (text.isEmpty()) {
        Questions::tell(m_window, tr("The Box is Empty. Nothing Saved!"));
        return;
    }
    const QString chosen = Questions::saveFileName(m_window, fileRequest(tr("Save As"), m_lastName));
    if (chosen.isEmpty()) {
        Questions::tell(m_window, tr(kNothingSaved));
        return;
    }
    m_lastName = chosen;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const BoxText::EncodedText encoded = BoxText::fileBytes(text, boxSourceCodec(m_box->document()));
    if (!writeFileSafely(path, encoded.bytes).ok()) {
        Questions::tell(m_window, tr(kNothingSaved));
        return;
    }
    QString saved = tr("You Saved the file:") + path;
    if (!encoded.keptCodec)
        saved += QStringLiteral("\n\n")
                 + tr("It was written as UTF-8: the text holds characters that the "
                      "Latin-1 of the file it came from cannot hold.");
    Questions::tell(m_window, saved);
}

bool TextBoxCommands::copy()
{
    return EditClipboard::setPlainText(selectedPlainText(m_box->textCursor()));
}

bool TextBoxCommands::cut()
{
    QTextCursor cursor = m_box->textCursor();
    // The clipboard comes first: the box changes only once the characters are stored, so a failure
    // loses no text. Cutting "abc" from "xabcy" leaves "x y".
    if (!EditClipboard::setPlainText(selectedPlainText(cursor)))
        return false;
    // The selection gives way to one blank, not to nothing.
    cursor.insertText(QStringLiteral(" "));
    // textCursor() returned a copy; without this the visible caret would not follow it.
    m_box->setTextCursor(cursor);
    return true;
}

bool TextBoxCommands::paste()
{
    const std::optional<QString> text = EditClipboard::plainText();
    if (!text)
        return false;
    QTextCursor cursor = m_box->textCursor();
    cursor.insertText(BoxText::withBoxLineBreaks(*text));
    m_box->setTextCursor(cursor);
    return true;
}
