#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Form4;
class ScanHost;
class fileadd;

// The folder scans of the main window, and their two windows, made at their first use
// and kept for the life of the window.
class FolderScans : public QObject
{
    Q_OBJECT
public:
    FolderScans(ScanHost &host, QObject *parent);

    // "&Add ALL": every file under the folder list's folder that matches the mask, in
    // the walk's order, while the progress window blinks.
    void addAllFiles();
    // Add ALL from the given folder, keeping the current list without asking: a folder
    // dropped on the replace list.
    void addFolderFiles(const QString &folder);
    // "Add all &incl text": asks for a text first, then adds only the files holding it.
    void addAllWithText();

    Form4 &scanWindow();
    fileadd &textSearchDialog();

private:
    void addAll(bool askToKeepList);
    bool walkFromOpenFolder();

    ScanHost &m_host;
    QPointer<Form4> m_scanWindow;
    QPointer<fileadd> m_textSearch;
};
