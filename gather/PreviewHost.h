#pragma once

struct ScanState;
class FileList;
class FolderList;
class QGroupBox;
class QListWidget;
class QMenu;
class QTextEdit;

// The main window's controls the file previews work on, as the design names them.
struct PreviewControls
{
    QGroupBox *Frame3 = nullptr; // its caption names the file shown
    QTextEdit *Text1 = nullptr;  // the document text
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QListWidget *List1 = nullptr;
    QMenu *mnuViewInternal = nullptr; // the file list's context menu
};

// What the previews need of their window besides its controls; app/ implements it
// over the main window.
class PreviewHost
{
public:
    virtual ~PreviewHost() = default;

    virtual const PreviewControls &controls() const = 0;
    // The previews stay quiet while a scan fills the lists (scanBusy).
    virtual const ScanState &state() const = 0;
    virtual bool isClosing() const = 0;
    // A run or a scan that lets events through is under way.
    virtual bool isLongCommandBusy() const = 0;
};
