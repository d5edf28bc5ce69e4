#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "gather/BrowserLists.h"
#include "gather/ReplaceList.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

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
    QObject::connect(form.Command3, &QPushButton::clicked, &form, [&form] { AddSelectedFiles(form); });
    QObject::connect(form.File1, &QListWidget::itemDoubleClicked, &form, [&form] { AddSelectedFiles(form); });
    QObject::connect(form.Command4, &QPushButton::clicked, &form, [&form] { removeSelectedEntries(form); });
    QObject::connect(form.Command5, &QPushButton::clicked, &form, [&form] { clearReplaceList(form); });
    QObject::connect(form.List1, &QListWidget::itemDoubleClicked, &form,
                     [&form](QListWidgetItem *entry) { removeOneEntry(form, entry); });
    acceptDropsOnReplaceList(form);
}
