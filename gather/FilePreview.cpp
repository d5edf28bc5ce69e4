#include "gather/FilePreview.h"

#include "app/AppState.h"
#include "app/Form1.h"
#include "engine/DocumentLimits.h"
#include "gather/BrowserLists.h"
#include "gather/ReplaceEntry.h"
#include "platform/AppFolder.h"
#include "platform/DocumentCodec.h"
#include "platform/RtfReader.h"
#include "platform/RtfTextDocument.h"
#include "platform/SafeWrite.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>

namespace {

// Showing a page in Text1 costs a layout of the whole page. The previews come one
// after another when a run selects entry after entry, so Text1 is filled at most a
// few times a second; a later preview replaces an earlier one still waiting, and a
// change of Text1 by anybody else (the run showing its document) drops it.
class DeferredText1 : public QObject
{
public:
    explicit DeferredText1(QTextEdit *box) : QObject(box), m_box(box)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &DeferredText1::applyPending);
        connect(box, &QTextEdit::textChanged, this, [this] {
            if (!m_applying)
                m_timer.stop();
        });
    }

    void clearNow()
    {
        m_timer.stop();
        if (!m_box->document()->isEmpty())
            apply(QByteArray());
    }

    void show(const QByteArray &bytes)
    {
        m_pending = bytes;
        const qint64 wait = m_lastShown.isValid() ? kMinIntervalMs - m_lastShown.elapsed() : 0;
        if (wait <= 0 && !m_timer.isActive()) {
            applyPending();
            return;
        }
        if (!m_timer.isActive())
            m_timer.start(int(std::max<qint64>(wait, 0)));
    }

private:
    static constexpr qint64 kMinIntervalMs = 200;

    void applyPending()
    {
        apply(m_pending);
        m_pending.clear();
        m_lastShown.start();
    }

    void apply(const QByteArray &bytes)
    {
        m_applying = true;
        showFileText(m_box, bytes);
        m_applying = false;
    }

    QTextEdit *m_box;
    QTimer m_timer;
    QElapsedTimer m_lastShown;
    QByteArray m_pending;
    bool m_applying = false;
};

// A file's bytes for the previews; nothing when it cannot be read or is too big
// for a run to hold.
std::optional<QByteArray> readForPreview(const QString &path)
{
    ReadResult read = readWholeFile(path, kMaxDocumentBytes);
    if (!read.ok())
        return std::nullopt;
    return std::move(read.bytes);
}

void previewFromFileList(Form1 &form, DeferredText1 &text1, const QString &name)
{
    if (appState().scanBusy == 1)
        return;
    text1.clearNow();
    form.Frame3->setTitle(QStringLiteral("Document text: (") + name.toUpper() + QLatin1Char(')'));
    if (const auto bytes = readForPreview(replaceEntryFor(form.Dir1->path(), name)))
        text1.show(*bytes);
}

void previewFromReplaceList(Form1 &form, DeferredText1 &text1, const QString &entry)
{
    if (appState().scanBusy == 1)
        return;
    text1.clearNow();
    form.Frame3->setTitle(QStringLiteral("Document text: (") + entry + QLatin1Char(')'));
    const auto bytes = readForPreview(entry);
    if (bytes)
        text1.show(*bytes);
    // The copy of what was read; empty when reading failed. A failure here stays quiet.
    (void)writeFileSafely(AppFolder::file(QStringLiteral("webpg.html")),
                          bytes ? *bytes + QByteArrayLiteral("\r\n") : QByteArray());
}

// The right button over the file list opens its context menu, and neither selects
// nor previews a file.
class FileListContextMenu : public QObject
{
public:
    FileListContextMenu(Form1 &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return QObject::eventFilter(watched, event);
        if (type == QEvent::MouseButtonPress)
            m_form.mnuViewInternal->popup(mouse->globalPosition().toPoint());
        return true;
    }

private:
    Form1 &m_form;
};

} // namespace

void showFileText(QTextEdit *box, const QByteArray &bytes)
{
    if (looksLikeRtf(bytes)) {
        fillTextDocument(box->document(), readRtf(bytes));
        return;
    }
    // Every line break of the file shows as one, whatever its style; a NUL, which the
    // box would drop, shows as its symbol.
    QString text = decodeDocument(bytes).text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0), QChar(0x2400));
    box->setPlainText(text);
}

void wireFilePreview(Form1 &form)
{
    Form1 *f = &form;
    auto *text1 = new DeferredText1(form.Text1);
    text1->setObjectName(QStringLiteral("DeferredText1"));

    QObject::connect(form.File1, &QListWidget::itemClicked, f, [f, text1](QListWidgetItem *item) {
        if (item)
            previewFromFileList(*f, *text1, item->text());
    });
    QObject::connect(form.List1, &QListWidget::itemSelectionChanged, f, [f, text1] {
        const QList<QListWidgetItem *> selected = f->List1->selectedItems();
        if (!selected.isEmpty())
            previewFromReplaceList(*f, *text1, selected.first()->text());
    });
    form.File1->viewport()->installEventFilter(new FileListContextMenu(form));
}
