#pragma once

#include <qnamespace.h>

struct ScanState;
struct WalkOptions;
class DriveList;
class FileList;
class FolderList;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QWidget;

// The main window's controls the folder scans work on, as the design names them.
struct ScanControls
{
    QWidget *window = nullptr; // owns the scan windows and their questions
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QLineEdit *Text4 = nullptr;      // the mask
    QListWidget *List1 = nullptr;    // the replace list
    QLabel *listCount = nullptr;     // Label4(1), drawn with the lists
    QPushButton *Command1 = nullptr; // Find/Replace and Undo, held during a walk
    QPushButton *cmdUndo = nullptr;
    QTimer *Timer2 = nullptr; // blinks the scan window
};

// What the scans need of their window besides its controls; app/ implements it over
// the main window.
class ScanHost
{
public:
    virtual ~ScanHost() = default;

    virtual const ScanControls &controls() const = 0;
    // The scans' part of the shared record, which they read and set (stopScan, scanBusy,
    // textFilterOn, ...).
    virtual ScanState &state() = 0;
    // The runs' comparison, which the text search sets and its content test reads.
    virtual Qt::CaseSensitivity &compareMode() = 0;
    // True once the program is ending: the scan then touches no widget again.
    virtual bool isClosing() const = 0;
    virtual void setLongCommandBusy(bool busy) = 0;
    // "# Files in replace list: " with the list's count.
    virtual void showListCount() = 0;
    // What the walk leaves out besides the mask, as the Options menu sets it.
    virtual WalkOptions walkOptions() const = 0;
};
