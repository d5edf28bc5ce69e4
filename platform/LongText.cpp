#include "platform/LongText.h"

#include "platform/EditBoxText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

const QString kFillerName = QStringLiteral("LongTextFiller");

// Where a part that begins at `from` ends: after the last line break within a part's
// length, else at that length, never between the two halves of a surrogate pair.
qsizetype partEnd(const QString &text, qsizetype from)
{
    const qsizetype limit = qMin(text.size(), from + LongText::kPartChars);
    if (limit == text.size())
        return limit;
    const qsizetype lineBreak = text.lastIndexOf(QLatin1Char('\n'), limit - 1);
    if (lineBreak >= from)
        return lineBreak + 1;
    return QChar::isHighSurrogate(text.at(limit - 1).unicode()) ? limit - 1 : limit;
}

// Appends the rest of the text to the box, one part each time events have been let
// through, then goes away.
class Filler : public QObject
{
public:
    Filler(QPlainTextEdit *box, QString text, qsizetype from)
        : QObject(box), m_box(box), m_text(std::move(text)), m_from(from)
    {
        setObjectName(kFillerName);
        connect(&m_timer, &QTimer::timeout, this, &Filler::appendPart);
        m_timer.start(0);
    }

    QString rest() const { return m_text.mid(m_from); }

private:
    void appendPart()
    {
        const qsizetype end = partEnd(m_text, m_from);
        QTextCursor cursor(m_box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringView(m_text).sliced(m_from, end - m_from).toString());
        m_from = end;
        if (m_from < m_text.size())
            return;
        m_timer.stop();
        m_box->document()->setUndoRedoEnabled(true);
        deleteLater();
        setObjectName(QString()); // done, even before it is deleted
    }

    QPlainTextEdit *m_box;
    QString m_text;
    qsizetype m_from;
    QTimer m_timer;
};

Filler *fillerOf(const QPlainTextEdit *box)
{
    return box->findChild<Filler *>(kFillerName, Qt::FindDirectChildrenOnly);
}

} // namespace

void LongText::show(QPlainTextEdit *box, const QString &text)
{
    cancel(box);
    if (text.size() <= kPartChars) {
        setBoxPlainText(box, text);
    } else {
        box->document()->setUndoRedoEnabled(false);
        const qsizetype first = partEnd(text, 0);
        setBoxPlainText(box, text.left(first));
        new Filler(box, text, first);
    }
    box->moveCursor(QTextCursor::Start);
}

QString LongText::pending(const QPlainTextEdit *box)
{
    const Filler *filler = fillerOf(box);
    return filler ? filler->rest() : QString();
}

bool LongText::isFilling(const QPlainTextEdit *box)
{
    return fillerOf(box) != nullptr;
}

void LongText::cancel(QPlainTextEdit *box)
{
    if (Filler *filler = fillerOf(box)) {
        filler->setObjectName(QString());
        delete filler;
        box->document()->setUndoRedoEnabled(true);
    }
}
