#pragma once

#include <QByteArray>

class Form1;
class QTextEdit;

// The previews of the main window: a click in the file list or a new selection in the
// replace list shows that file in Text1 and names it in Frame3's caption; the replace
// list's preview also writes the copy webpg.html. Both stay quiet during a scan.
void wireFilePreview(Form1 &form);

// Shows at once what the previews have still waiting (the text is brought up to date
// a few times a second at most). Every command that reads Text1 calls this first.
void flushPendingPreview(Form1 &form);

// A command that selected an entry fills Text1 itself (a run, an undo): the preview's
// text still waiting is not shown; its caption and copy are.
void dropPendingPreviewText(Form1 &form);

// Shows a file's bytes in the box: RTF formatted, anything else as its plain text.
void showFileText(QTextEdit *box, const QByteArray &bytes);
