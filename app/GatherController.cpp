#include "app/SubsystemWiring.h"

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
    explicit MainWindowReplaceListHost(Form1 &form) : m_form(form), m_controls{&form, form.Dir1, form.File1, form.List1}
    {
    }
    const ReplaceListControls &controls() const override { return m_controls; }
    bool isClosing() const override { return m_form.isClosing(); }
    void showListCount() override { m_form.ShowListCount(); }
    void addFolderFiles(const QString &folder) override { folderScans(m_form).addFolderFiles(folder); }

private:
    Form1 &m_form;
    const ReplaceListControls m_controls;
};

// The replace list's commands of one main window; lives as long as the window.
class ReplaceListCommands : public QObject
{
public:
    explicit ReplaceListCommands(Form1 &form) : QObject(&form), m_host(form) {}
    ReplaceListHost &host() { return m_host; }

private:
    MainWindowReplaceListHost m_host;
};
} // namespace

void wireGather(Form1 &form)
{
    // The browser: the mask feeds the file list keystroke by keystroke, the folder
    // list's folder is the file list's folder, and a chosen volume moves the folder list.
    QObject::connect(form.Text4, &QLineEdit::textChanged, form.File1,
                     [&form](const QString &mask) { form.File1->setPattern(mask); });
    QObject::connect(form.Dir1, &FolderList::pathChanged, form.File1, [&form](const QString &folder) {
        form.File1->setFolder(folder);
        form.Drive1->noteFolderOpened(folder);
    });
    QObject::connect(form.Drive1, &DriveList::driveChosen, form.Dir1, [&form](const QString &root) {
        form.Dir1->setPath(form.Drive1->folderToOpen(root));
    });
    form.File1->setPattern(form.Text4->text());
    form.Dir1->setPath(QDir::currentPath());

    // The replace list.
    auto *commands = new ReplaceListCommands(form);
    ReplaceListHost &host = commands->host();
    QObject::connect(form.Command3, &QPushButton::clicked, commands, [&host] { AddSelectedFiles(host); });
    QObject::connect(form.File1, &QListWidget::itemDoubleClicked, commands, [&host] { AddSelectedFiles(host); });
    QObject::connect(form.Command4, &QPushButton::clicked, commands, [&host] { removeSelectedEntries(host); });
    QObject::connect(form.Command5, &QPushButton::clicked, commands, [&host] { clearReplaceList(host); });
    QObject::connect(form.List1, &QListWidget::itemDoubleClicked, commands,
                     [&host](QListWidgetItem *entry) { removeOneEntry(host, entry); });
    acceptDropsOnReplaceList(host);
}
