#pragma once

#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <optional>

class PreviewDisplay;
class PreviewHost;
class QTextEdit;

// The previews of the main window: a click in the file list or a new selection in the
// replace list shows that file in Text1 and names it in Frame3's caption; the replace
// list's preview also writes the copy webpg.html. Both stay quiet during a scan.
//
// The text is brought up to date a few times a second at most, so whoever reads the
// document text reads it through documentText(), which shows what is waiting first.
class FilePreview : public QObject
{
    Q_OBJECT
public:
    FilePreview(PreviewHost &host, QObject *parent);

    // Text1 as the user is about to see it, its caption too.
    QTextEdit &documentText();
    // A command that selected an entry fills Text1 itself (a run, an undo): the
    // preview's text still waiting is not shown; its caption and copy are.
    void dropPendingText();
    // The page the replace list's preview read whole when a long command selected
    // `entry`, as readWholeFile gives it, so that the command need not read it again;
    // nothing when the last selection read another page, or none. Taken once.
    std::optional<ReadResult> takeEntryRead(const QString &entry);
    // A command about to select an entry: what an earlier selection read is let go.
    void dropEntryRead();
    // The copy of the entry a long command just selected is these bytes, the page as
    // the command read it, not what the disk holds now.
    void copyAsRead(const QByteArray &bytes);

private:
    PreviewHost &m_host;
    QPointer<PreviewDisplay> m_display; // lives with Text1
};

// Shows a file's bytes in the box: RTF formatted, anything else as its plain text.
void showFileText(QTextEdit *box, const QByteArray &bytes);
