#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class FilePreview;
class FindReplaceRun;
class FolderScans;
class Form1;
class Form2;
class Form6;
class LogViewHost;
class MainEditHost;
class PreviewHost;
class ReplaceListHost;
class RunHost;
class ScanHost;
class foot;
class frmDocTxt;
class frmHistory;
class frmLogView;

// The composition root: one controller per subsystem, each connecting the main
// window's controls and menu items that lead to its commands, implementing the hosts
// through which the subsystem sees the window, and owning its windows that are shown
// one at a time. Built once, at the end of Form1's constructor, as children of the
// window; the scans' controller comes first, as the others read the document text
// through its preview.
void composeMainWindow(Form1 &form);

// Folder scans and file previews.
class ScanController : public QObject
{
    Q_OBJECT
public:
    explicit ScanController(Form1 &form);
    ~ScanController() override;
    FolderScans &scans() { return *m_scans; }
    FilePreview &preview() { return *m_preview; }

private:
    std::unique_ptr<ScanHost> m_scanHost;
    std::unique_ptr<PreviewHost> m_previewHost;
    FolderScans *m_scans = nullptr;
    FilePreview *m_preview = nullptr;
};

// Exit, Print, Help.
class MainWindowController : public QObject
{
    Q_OBJECT
public:
    MainWindowController(Form1 &form, FilePreview &preview);
};

// The runs, undo, clearing the log.
class EngineController : public QObject
{
    Q_OBJECT
public:
    EngineController(Form1 &form, FilePreview &preview);
    ~EngineController() override;

private:
    std::unique_ptr<RunHost> m_host;
    std::unique_ptr<FindReplaceRun> m_run;
};

// The browser and the replace list.
class GatherController : public QObject
{
    Q_OBJECT
public:
    GatherController(Form1 &form, FolderScans &scans);
    ~GatherController() override;

private:
    std::unique_ptr<ReplaceListHost> m_host;
};

// View code in browser, the document text window, the enlarged boxes, the edit menu,
// the log viewer.
class TextWindowsController : public QObject
{
    Q_OBJECT
public:
    TextWindowsController(Form1 &form, FilePreview &preview);
    ~TextWindowsController() override;

    void showDocumentText();
    // "&View logfile": the log in the viewer (the hidden or open one is reused), or the
    // message that there is none.
    void showLog();

private:
    Form1 &m_form;
    FilePreview &m_preview;
    std::unique_ptr<MainEditHost> m_editHost;
    std::unique_ptr<LogViewHost> m_logHost;
    QPointer<frmDocTxt> m_documentText;
    QPointer<frmLogView> m_logView;
};

// The templates window.
class TemplatesController : public QObject
{
    Q_OBJECT
public:
    explicit TemplatesController(Form1 &form);

private:
    QPointer<foot> m_window;
};

// The update check, the run history and About.
class AuxWindowsController : public QObject
{
    Q_OBJECT
public:
    explicit AuxWindowsController(Form1 &form);

private:
    QPointer<Form6> m_update;
    QPointer<frmHistory> m_history;
    QPointer<Form2> m_about;
};

// Start-up step 3: shows the splash window modally and returns when it has closed.
void showStartupSplash(Form1 &form);

// The main window's folder scans, for tests and tools that drive the window whole.
FolderScans &folderScans(Form1 &form);
