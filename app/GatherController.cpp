/*
 * Connects the file browser and the replace list to their commands. A chosen drive sets the folder
 * list's path, and the folder list's change signal then sets the file list's folder and reports it
 * back to the drive list. The replace-list commands reach the window only through the host object
 * built here.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "gather/BrowserLists.h"
#include "gather/FolderScan.h"
#include "gather/ReplaceList.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The replace list's view of the main window.
class MainWindowReplaceListHost final : public ReplaceListHost
{
public:
    // The control pointers are taken once, here, so the form must have created these widgets
    // beforehand.
    MainWindowReplaceListHost(Form1 &form, FolderScans &scans)
        : m_form(form), m_scans(scans), m_controls{&form, form.Dir1, form.File1, form.List1}
    {}
    const ReplaceListControls &controls() const override { return m_controls; }
    bool isClosing() const override { return m_form.isClosing(); }
    void showListCount() override { m_form.ShowListCount(); }
    void addFolderFiles(const QString &folder) override { m_scans.addFolderFiles(folder); }

private:
    Form1 &m_form;
    FolderScans &m_scans;
    const ReplaceListControls m_controls;
};

} // namespace

GatherController::GatherController(Form1 &form, FolderScans &scans)
    : QObject(&form), m_host(std::make_unique<MainWindowReplaceListHost>(form, scans))
{
    // The browser: the mask feeds the file list keystroke by keystroke, the folder
    // list's folder is the file list's folder, and a chosen volume moves the folder list.
    connect(form.Text4, &QLineEdit::textChanged, form.File1,
            [&form](const QString &mask) { form.File1->setPattern(mask); });
    connect(form.Dir1, &FolderList::pathChanged, form.File1, [&form](const QString &folder) {
        form.File1->setFolder(folder);
        form.Drive1->noteFolderOpened(folder);
    });
    connect(form.Drive1, &DriveList::driveChosen, form.Dir1,
            [&form](const QString &root) { form.Dir1->setPath(form.Drive1->folderToOpen(root)); });
    // The mask already in the box raised no signal for this connection, so it is handed over by
    // hand. The path is set after the connections, so a change it raises reaches the file list.
    form.File1->setPattern(form.Text4->text());
    form.Dir1->setPath(QDir::currentPath());

    // The replace list.
    ReplaceListHost &host = *m_host;
    // The lambdas hold a reference to the host that m_host owns; with this controller as context,
    // they are disconnected when it is destroyed.
    connect(form.Command3, &QPushButton::clicked, this, [&host] { AddSelectedFiles(host); });
    connect(form.File1, &QListWidget::itemDoubleClicked, this, [&host] { AddSelectedFiles(host); });
    connect(form.Command4, &QPushButton::clicked, this, [&host] { removeSelectedEntries(host); });
    connect(form.Command5, &QPushButton::clicked, this, [&host] { clearReplaceList(host); });
    connect(form.List1, &QListWidget::itemDoubleClicked, this,
            [&host](QListWidgetItem *entry) { removeOneEntry(host, entry); });
    acceptDropsOnReplaceList(host);
}

GatherController::~GatherController() = default;
