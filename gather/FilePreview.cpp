#include "gather/FilePreview.h"

#include "document/DocumentLimits.h"
#include "document/RunDocument.h"
#include "document/ShownText.h"
#include "gather/BrowserLists.h"
#include "gather/PreviewHost.h"
#include "gather/ReplaceEntry.h"
#include "gather/ScanState.h"
#include "platform/AppFolder.h"
#include "platform/CaptionLook.h"
#include "platform/DocumentCodec.h"
#include "platform/EditBoxText.h"
#include "platform/RtfReader.h"
#include "platform/RtfTextDocument.h"
#include "platform/WorkerPool.h"
#include "storage/FileBlocks.h"
#include "storage/SafeWrite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>

#include <system_error>
#include <utility>

namespace {

// How much of a file too big for a run the preview shows: its first few megabytes,
// which the box lays out in well under a second.
constexpr qint64 kPreviewStartBytes = qint64(4) * 1024 * 1024;

// What the previews read of a file: all of it, or for a file too big for a run its
// start (cut where no character is cut in two); nothing when it cannot be read.
struct PreviewRead
{
    QByteArray bytes;
    bool cut = false;
    FileSnapshot snapshot; // the file as it was read whole
};

std::optional<PreviewRead> readForPreview(const QString &path)
{
    if (FileBlockReader(path).size() > kMaxDocumentBytes) {
        FileStart start = readFileStart(path, kPreviewStartBytes);
        if (!start.ok())
            return std::nullopt;
        start.bytes.truncate(completeUtf8Length(start.bytes));
        return PreviewRead{std::move(start.bytes), start.cut, {}};
    }
    ReadResult read = readWholeFile(path, kMaxDocumentBytes);
    if (!read.ok())
        return std::nullopt;
    return PreviewRead{std::move(read.bytes), false, read.snapshot};
}

// Frame3's caption names the file shown, and says so when only its start is shown.
struct PreviewCaption
{
    QString name;
    bool cut = false;
};

PreviewCaption cutCaption(PreviewCaption caption)
{
    caption.cut = true;
    return caption;
}

// The copy of what the replace list's preview read; a failure here stays quiet. It is
// a throw-away page rewritten at every preview, so it need not reach the disk; and it
// is removed first, because a file system such as ext4 pushes a file's new content to
// the disk at once when it replaces an existing file, which a run raising the preview
// for every page would wait for page after page.
void writePreviewCopyTo(const QString &path, const PiecedBytes &bytes)
{
    QFile::remove(path);
    (void)writeOwnFile(path, bytes, WriteMode::Scratch);
}

QString previewCopyPath()
{
    return AppFolder::scratchFile(QStringLiteral("webpg.html"));
}

PreviewCaption previewCaption(const QString &name)
{
    return PreviewCaption{name};
}

// A long name loses its middle, so that the caption stays inside the frame; its "&"
// shows as itself.
void showCaption(QGroupBox *frame, const PreviewCaption &caption)
{
    const QString shape = QCoreApplication::translate("FilePreview", "Document text: (%1)");
    const qsizetype at = shape.indexOf(QLatin1String("%1"));
    QString after = shape.mid(at + 2);
    if (caption.cut)
        after += QCoreApplication::translate("FilePreview", " (first %1 MB shown)").arg(kPreviewStartBytes / (1024 * 1024));
    CaptionLook::showPathInFrameTitle(frame, shape.left(at), caption.name, after);
}

} // namespace

// Showing a page in Text1 costs a layout of the whole page, and a new caption of
// Frame3 makes the frame and the box over it be drawn again. The previews come one
// after another when a run selects entry after entry, so both are brought up to date
// at most a few times a second: a later preview replaces an earlier one still
// waiting. When anybody else changes Text1 (the run showing its document), a waiting
// text is dropped and a waiting caption is shown with the new text.
//
// A command that selects entry after entry without letting events through (the walk
// of Add Selected over the whole list) shows only its last selection, so reading the
// entry and writing its copy wait until events are next let through, and only the
// selection current then does that work. A run selects entry after entry too, and
// rewrites each file straight after: while a long command is busy, every selection
// reads its entry at once, but the copy is written only for the entry selected when
// the display is next brought up to date, when the command asks or tells something
// (flush), or when it ends; a page too large to hold on to is copied at once, on a
// thread of its own, while the run works on the same bytes (takeEntryRead).
class PreviewDisplay : public QObject
{
public:
    explicit PreviewDisplay(PreviewHost &host)
        : QObject(host.controls().Text1), m_host(host), m_frame(host.controls().Frame3), m_box(host.controls().Text1)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &PreviewDisplay::showPending);
        connect(m_box, &QTextEdit::textChanged, this, [this] {
            if (m_applying)
                return;
            m_pendingText.reset();
            m_entryTextWanted = false;
            showPendingCaption();
        });
    }

    ~PreviewDisplay() override { waitForCopy(); }

    void previewFile(const PreviewCaption &caption, const QString &path)
    {
        readPendingEntry(); // an earlier selection in the replace list comes first
        writePendingCopy();
        m_entryRead.reset();
        clearText();
        const std::optional<PreviewRead> read = readForPreview(path);
        m_pendingCaption = read && read->cut ? cutCaption(caption) : caption;
        if (read)
            m_pendingText = read->bytes;
        scheduleDisplay();
    }

    void previewEntry(const QString &entry)
    {
        m_entryRead.reset();
        // A long command selecting entries owns the box and empties it itself.
        if (m_host.isLongCommandBusy())
            m_pendingText.reset();
        else
            clearText();
        m_pendingCaption = previewCaption(entry);
        m_pendingEntry = entry;
        // A run that selects the entry loads Text1 with its own document straight
        // after, so the preview's text would never be seen: filling the box with it
        // (a whole layout, and for a 50 MB page seconds and another copy in memory) is
        // left out, and only the caption and the copy are brought up to date.
        m_entryTextWanted = !m_host.isLongCommandBusy();
        if (m_host.isLongCommandBusy()) {
            readPendingEntry();
            scheduleDisplay();
        } else if (!m_readPosted) {
            m_readPosted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
    }

    // Everything waiting is done and shown now, for a command that reads Text1.
    void flush()
    {
        readPendingEntry();
        writePendingCopy();
        waitForCopy();
        // A display still due (its caption already shown with a new text of the box)
        // is done now too: it would only draw the window once more.
        if (!m_pendingCaption && !m_pendingText && !m_timer.isActive())
            return;
        m_timer.stop();
        showPending();
    }

    void dropText()
    {
        m_pendingText.reset();
        m_entryTextWanted = false;
    }

    std::optional<ReadResult> takeEntryRead(const QString &entry)
    {
        if (!m_entryRead || m_entryRead->entry != entry)
            return std::nullopt;
        ReadResult read;
        read.bytes = std::move(m_entryRead->bytes);
        read.snapshot = m_entryRead->snapshot;
        m_entryRead.reset();
        return read;
    }

    void dropEntryRead() { m_entryRead.reset(); }

    void copyAsRead(const QByteArray &bytes)
    {
        readPendingEntry(); // what the selection read is replaced, not written after
        m_entryRead.reset();
        setPendingCopy(bytes);
        if (!m_host.isLongCommandBusy())
            writePendingCopy();
    }

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::customEvent(event);
        m_readPosted = false;
        if (m_host.isClosing() || !m_pendingEntry)
            return;
        readPendingEntry();
        scheduleDisplay();
    }

private:
    static constexpr qint64 kMinIntervalMs = 200;
    // A run's pages are held until their copy is due up to this size; a larger one
    // would add to what the run itself holds.
    static constexpr qsizetype kMaxHeldCopyBytes = qsizetype(1) << 20;

    void clearText()
    {
        m_pendingText.reset();
        if (!m_box->document()->isEmpty())
            applyText(QByteArray());
    }

    void readPendingEntry()
    {
        if (!m_pendingEntry)
            return;
        std::optional<PreviewRead> read = readForPreview(*m_pendingEntry);
        if (m_entryTextWanted && read) {
            m_pendingText = read->bytes;
            if (read->cut)
                m_pendingCaption = cutCaption(previewCaption(*m_pendingEntry));
        }
        const QString entry = *std::exchange(m_pendingEntry, std::nullopt);
        if (!read) {
            m_pendingCopy.reset();
            waitForCopy();
            writePreviewCopyTo(previewCopyPath(), QByteArray());
            return;
        }
        // The run that selected the entry reads the page next: it takes these bytes, when
        // they are the whole page (a file that shrank below the run's limit between the
        // look at its size and the read of its start is read again by the run).
        if (m_host.isLongCommandBusy() && !read->cut && read->snapshot.valid)
            m_entryRead = EntryRead{entry, read->bytes, read->snapshot};
        setPendingCopy(std::move(read->bytes));
        if (!m_host.isLongCommandBusy())
            writePendingCopy();
        else if (m_pendingCopy->size() > kMaxHeldCopyBytes)
            writePendingCopyAside();
    }

    // The bytes read and the line break, written one after the other: a page of 50 MB
    // is not copied a second time for its line break.
    void setPendingCopy(QByteArray bytes)
    {
        const qsizetype size = bytes.size();
        m_pendingCopy = PiecedBytes::over(std::move(bytes));
        m_pendingCopy->appendBase(0, size);
        m_pendingCopy->appendOwn("\r\n");
    }

    void writePendingCopy()
    {
        if (!m_pendingCopy)
            return;
        waitForCopy();
        writePreviewCopyTo(previewCopyPath(), *m_pendingCopy);
        m_pendingCopy.reset();
    }

    // A large page's copy is written on a thread of its own while the run goes on with
    // the same bytes; whoever reads the box or writes the next copy waits for it.
    void writePendingCopyAside()
    {
        waitForCopy();
        PiecedBytes bytes = std::move(*std::exchange(m_pendingCopy, std::nullopt));
        try {
            m_copyWriter.start([path = previewCopyPath(), bytes] { writePreviewCopyTo(path, bytes); });
        } catch (const std::system_error &) { // no thread to be had: written here
            writePreviewCopyTo(previewCopyPath(), bytes);
        }
    }

    void waitForCopy() { m_copyWriter.waitForDone(); }

    void scheduleDisplay()
    {
        if (m_timer.isActive())
            return;
        const qint64 wait = m_lastShown.isValid() ? kMinIntervalMs - m_lastShown.elapsed() : 0;
        if (wait <= 0)
            showPending();
        else
            m_timer.start(int(wait));
    }

    void showPending()
    {
        writePendingCopy();
        showPendingCaption();
        if (m_pendingText) {
            applyText(*m_pendingText);
            m_pendingText.reset();
        }
        m_lastShown.start();
    }

    void showPendingCaption()
    {
        if (m_pendingCaption) {
            showCaption(m_frame, *m_pendingCaption);
            m_pendingCaption.reset();
        }
    }

    void applyText(const QByteArray &bytes)
    {
        m_applying = true;
        showFileText(m_box, bytes);
        m_applying = false;
    }

    PreviewHost &m_host;
    QGroupBox *m_frame;
    QTextEdit *m_box;
    QTimer m_timer;
    QElapsedTimer m_lastShown;
    std::optional<PreviewCaption> m_pendingCaption;
    std::optional<QByteArray> m_pendingText;
    std::optional<QString> m_pendingEntry; // selected, not yet read
    std::optional<PiecedBytes> m_pendingCopy; // read, its copy not yet written
    WorkerPool m_copyWriter;                  // a large page's copy being written
    // The page read for the last selection during a long command, for the command.
    struct EntryRead
    {
        QString entry;
        QByteArray bytes;
        FileSnapshot snapshot;
    };
    std::optional<EntryRead> m_entryRead;
    bool m_entryTextWanted = false;        // false once somebody else filled Text1
    bool m_readPosted = false;
    bool m_applying = false;
};

namespace {

// The right button over the file list opens its context menu, and neither selects
// nor previews a file.
class FileListContextMenu : public QObject
{
public:
    FileListContextMenu(QMenu *menu, QObject *parent) : QObject(parent), m_menu(menu) {}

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
            m_menu->popup(mouse->globalPosition().toPoint());
        return true;
    }

private:
    QMenu *m_menu;
};

} // namespace

void showFileText(QTextEdit *box, const QByteArray &bytes)
{
    if (looksLikeRtf(bytes)) {
        fillTextDocument(box->document(), readRtf(bytes));
        return;
    }
    // Shown as a run shows its document, whole.
    RunDocument document;
    document.load(bytes);
    box->setPlainText(shownText(document, 0, 0, document.length()).text);
    setBoxSourceCodec(box->document(), document.codec());
}

FilePreview::FilePreview(PreviewHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_display(new PreviewDisplay(host))
{
    const PreviewControls &form = host.controls();
    PreviewDisplay *display = m_display;
    connect(form.File1, &QListWidget::itemClicked, display, [this, display](QListWidgetItem *item) {
        if (!item || m_host.state().scanBusy)
            return;
        display->previewFile(previewCaption(item->text().toUpper()),
                             replaceEntryFor(m_host.controls().Dir1->path(), item->text()));
    });
    connect(form.List1, &QListWidget::itemSelectionChanged, display, [this, display] {
        if (m_host.state().scanBusy)
            return;
        const QList<QListWidgetItem *> selected = m_host.controls().List1->selectedItems();
        if (!selected.isEmpty())
            display->previewEntry(selected.first()->text());
    });
    form.File1->viewport()->installEventFilter(new FileListContextMenu(form.mnuViewInternal, this));
}

QTextEdit &FilePreview::documentText()
{
    if (m_display)
        m_display->flush();
    return *m_host.controls().Text1;
}

void FilePreview::dropPendingText()
{
    if (m_display)
        m_display->dropText();
}

std::optional<ReadResult> FilePreview::takeEntryRead(const QString &entry)
{
    return m_display ? m_display->takeEntryRead(entry) : std::nullopt;
}

void FilePreview::dropEntryRead()
{
    if (m_display)
        m_display->dropEntryRead();
}

void FilePreview::copyAsRead(const QByteArray &bytes)
{
    if (m_display)
        m_display->copyAsRead(bytes);
}
