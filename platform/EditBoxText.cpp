#include "platform/EditBoxText.h"

#include "platform/BoxText.h"
#include "platform/LongText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

QString boxText(const QPlainTextEdit *box)
{
    // The raw text, not toPlainText(): that one turns a no-break space into a space.
    QString text = box->document()->toRawText();
    // A run reads the Find and Replace boxes at every hit, and they mostly hold one line.
    if (!text.contains(QChar::ParagraphSeparator) && !text.contains(QChar::LineSeparator))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar ch : text) {
        if (ch == QChar::ParagraphSeparator)
            out += QLatin1String("\r\n");
        else if (ch == QChar::LineSeparator)
            out += QLatin1Char('\n');
        else
            out += ch;
    }
    return out;
}

void setBoxText(QPlainTextEdit *box, const QString &text)
{
    QString blocks;
    blocks.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            blocks += QChar::ParagraphSeparator;
        } else if (ch == QLatin1Char('\n')) {
            blocks += QChar::LineSeparator;
        } else {
            blocks += ch;
        }
    }
    // Replaced through a cursor, so the box's own undo can take the change back.
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(blocks);
}

namespace {
// A box's raw text keeps a no-break space, which toPlainText() would turn into a
// space; only its paragraph and line separators become "\n".
QString withNewlines(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}
} // namespace

namespace {
// Held by a block of the text, so that a document cleared or set anew, which drops
// its blocks, drops it too; edits keep the block. It sits on the first block, and is
// looked for further on, since a line break typed at the very start moves it down.
struct SourceCodecData : QTextBlockUserData
{
    explicit SourceCodecData(DocumentText::Codec sourceCodec) : codec(sourceCodec) {}
    DocumentText::Codec codec;
};
} // namespace

void setBoxSourceCodec(QTextDocument *document, std::optional<DocumentText::Codec> codec)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (dynamic_cast<SourceCodecData *>(block.userData()))
            block.setUserData(nullptr);
    if (codec)
        document->begin().setUserData(new SourceCodecData(*codec));
}

std::optional<DocumentText::Codec> boxSourceCodec(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (const auto *data = dynamic_cast<const SourceCodecData *>(block.userData()))
            return data->codec;
    return std::nullopt;
}

QString boxPlainText(const QTextEdit *box)
{
    return withNewlines(box->document()->toRawText());
}

QString boxPlainText(const QPlainTextEdit *box)
{
    return withNewlines(box->document()->toRawText()) + LongText::pending(box);
}

void setBoxPlainText(QTextEdit *box, const QString &text)
{
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(BoxText::withBoxLineBreaks(text), QTextCharFormat());
    cursor.movePosition(QTextCursor::Start);
    box->setTextCursor(cursor);
    setBoxSourceCodec(box->document(), std::nullopt);
}

void setBoxPlainText(QPlainTextEdit *box, const QString &text)
{
    LongText::cancel(box);
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(BoxText::withBoxLineBreaks(text));
    setBoxSourceCodec(box->document(), std::nullopt);
}

QString selectedPlainText(const QTextCursor &cursor)
{
    return withNewlines(cursor.selectedText());
}
