/*
 * Connects the main window's buttons, menu actions and timer to the scan commands, then has the
 * file preview wired as well. Each of the two add commands is reached from both a button and a
 * menu action.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "gather/FilePreview.h"
#include "gather/FolderScan.h"
#include "gather/Form4.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

void wireScansAndPreview(Form1 &form)
{
    // As the context object, the form ends these connections when it is destroyed, so no lambda
    // runs on a dead pointer.
    Form1 *f = &form;
    QObject::connect(form.Command6, &QPushButton::clicked, f, [f] { AddAllFiles(*f); });
    QObject::connect(form.mnuNoSearch, &QAction::triggered, f, [f] { AddAllFiles(*f); });
    QObject::connect(form.Command8, &QPushButton::clicked, f, [f] { AddAllWithText(*f); });
    QObject::connect(form.mnuInclude, &QAction::triggered, f, [f] { AddAllWithText(*f); });
    QObject::connect(form.Timer2, &QTimer::timeout, f, [f] { scanWindow(*f).blink(); });
    wireFilePreview(form);
}
