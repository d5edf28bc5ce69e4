#pragma once

class Form1;
class FilePreview;
class FolderScans;

// Each subsystem connects the main window's controls and menu items that lead to
// its commands. Called once, at the end of Form1's constructor.
void wireMainWindowCommands(Form1 &form);   // app: options, print, help, exit
void wireEngine(Form1 &form);               // runs, undo, log
void wireGather(Form1 &form);               // browser and replace list
void wireScansAndPreview(Form1 &form);      // folder scans and file preview
void wireTextWindows(Form1 &form);          // browser previews, text windows, edit menu
void wireTemplates(Form1 &form);            // the templates window
void wireAuxWindows(Form1 &form);           // update check, About

// Start-up step 3: shows the splash window modally and returns when it has closed.
void showStartupSplash(Form1 &form);

// The main window's folder scans (Add ALL, Add all incl text, a dropped folder).
FolderScans &folderScans(Form1 &form);
// The main window's file previews; every reader of the document text (Text1) reads
// it through FilePreview::documentText().
FilePreview &filePreview(Form1 &form);
