#pragma once

#include "textwin/TextWindow.h"

#include <optional>

// The log the viewer shows; app/ hands it the run log.
class LogViewHost
{
public:
    virtual ~LogViewHost() = default;
    virtual QString logPath() const = 0;
    // Deletes the log file; false when there was none.
    virtual bool deleteLog() = 0;
};

// The log viewer: the run log's text, to read, edit, save elsewhere, use with the
// clipboard, load another file into, or clear together with the log file. "Close"
// only hides it; "&Exit" and the frame's close control close it. One at a time.
class frmLogView : public TextWindow
{
    Q_OBJECT
public:
    frmLogView(QWidget *owner, LogViewHost &host);

    // What "&View logfile" shows: the log's whole text, or for a log larger than the
    // viewer takes (the size limit of a document) its first whole records.
    struct Log
    {
        QString text;
        qint64 fileSize = 0;
        qint64 shownBytes = 0;
        bool cut = false;
    };
    // Nothing, after the message that there is no log, when it cannot be read.
    static std::optional<Log> readLog(QWidget *owner, const QString &path);
    void showLog(const Log &log);
    // Once the viewer is up: the message that only the log's first part is shown.
    void tellIfCut(const Log &log);
    // A smaller size limit for the tests; 0 restores the real one.
    static void setSizeLimitForTesting(qint64 bytes);

    // Clear/Delete: the box becomes empty and the log file is deleted.
    void clearAndDelete();

    QPushButton *cmdSaveClip = nullptr;
    QAction *mnuClearDelete = nullptr;
    // The toolbar's "View in Browser" for the keyboard: toolbar buttons take no focus.
    QAction *mnuViewBrowser = nullptr;

protected:
    void newCommand() override { clearAndDelete(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTabStops();

    LogViewHost &m_host;
};
