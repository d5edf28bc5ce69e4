#include "textwin/EditClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString EditClipboard::kRichTextFormat = QStringLiteral("text/rtf");

namespace {
bool g_unusableForTesting = false;

QClipboard *clipboard()
{
    if (g_unusableForTesting)
        return nullptr;
    return QGuiApplication::clipboard();
}

// An empty clipboard may have no content object at all; only a missing clipboard
// counts as one that cannot be used.
const QMimeData *currentContent(bool &usable)
{
    QClipboard *board = clipboard();
    usable = board != nullptr;
    return board ? board->mimeData() : nullptr;
}

// The platform takes the data without a word; reading it back is the only way to
// learn that it arrived.
bool put(QMimeData *content, const QString &format)
{
    QClipboard *board = clipboard();
    if (!board) {
        delete content;
        return false;
    }
    board->setMimeData(content);
    const QMimeData *now = board->mimeData();
    return now && now->hasFormat(format);
}
} // namespace

std::optional<QString> EditClipboard::plainText()
{
    bool usable = false;
    const QMimeData *content = currentContent(usable);
    if (!usable)
        return std::nullopt;
    return content && content->hasText() ? content->text() : QString();
}

std::optional<QByteArray> EditClipboard::data(const QString &format)
{
    bool usable = false;
    const QMimeData *content = currentContent(usable);
    if (!usable)
        return std::nullopt;
    return content ? content->data(format) : QByteArray();
}

bool EditClipboard::setPlainText(const QString &text)
{
    auto *content = new QMimeData;
    content->setText(text);
    return put(content, QStringLiteral("text/plain"));
}

bool EditClipboard::setData(const QString &format, const QByteArray &bytes)
{
    auto *content = new QMimeData;
    content->setData(format, bytes);
    return put(content, format);
}

bool EditClipboard::usable()
{
    return clipboard() != nullptr;
}

void EditClipboard::setUnusableForTesting(bool unusable)
{
    g_unusableForTesting = unusable;
}
