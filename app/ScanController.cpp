#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "gather/BrowserLists.h"
#include "gather/FilePreview.h"
#include "gather/FolderScan.h"
#include "gather/Form4.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

void wireScansAndPreview(Form1 &form)
{
    Form1 *f = &form;
    // A scan refills the browser's lists at every folder and can fill the replace list
    // with thousands of entries; rows of one height spare each list from measuring
    // every one of them at each layout.
    form.Dir1->setUniformItemSizes(true);
    form.File1->setUniformItemSizes(true);
    form.List1->setUniformItemSizes(true);
    QObject::connect(form.Command6, &QPushButton::clicked, f, [f] { AddAllFiles(*f); });
    QObject::connect(form.mnuNoSearch, &QAction::triggered, f, [f] { AddAllFiles(*f); });
    QObject::connect(form.Command8, &QPushButton::clicked, f, [f] { AddAllWithText(*f); });
    QObject::connect(form.mnuInclude, &QAction::triggered, f, [f] { AddAllWithText(*f); });
    QObject::connect(form.Timer2, &QTimer::timeout, f, [f] { scanWindow(*f).blink(); });
    wireFilePreview(form);
}
