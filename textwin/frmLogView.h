#pragma once

#include "textwin/TextWindow.h"

class Form1;

// The log viewer: the run log's text, to read, edit, save elsewhere, use with the
// clipboard, load another file into, or clear together with the log file. "Close"
// only hides it; "&Exit" and the frame's close control close it. One at a time.
class frmLogView : public TextWindow
{
    Q_OBJECT
public:
    explicit frmLogView(QWidget *owner);

    // "&View logfile": the log's whole text in the viewer (the hidden or open one is
    // reused), or the message that there is no log.
    // A log larger than the viewer takes (the size limit of a document) shows its
    // first part, with a message that says so.
    static frmLogView *showFor(Form1 &form);
    // A smaller size limit for the tests; 0 restores the real one.
    static void setSizeLimitForTesting(qint64 bytes);

    // Clear/Delete: the box becomes empty and the log file is deleted.
    void clearAndDelete();

    QPushButton *cmdSaveClip = nullptr;
    QAction *mnuClearDelete = nullptr;

protected:
    void newCommand() override { clearAndDelete(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTabStops();
};
