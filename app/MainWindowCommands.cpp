/*
 * Connects the exit, print and help commands with the form itself as context, so none of these
 * lambdas can run once the form is gone.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "app/PrintCommand.h"
#include "platform/Help.h"

#include <QAction>
#include <QPushButton>

void wireMainWindowCommands(Form1 &form)
{
    QObject::connect(form.Command2, &QPushButton::clicked, &form, [&form] { form.exitProgram(); });
    QObject::connect(form.mnuExit, &QAction::triggered, &form, [&form] { form.exitProgram(); });
    QObject::connect(form.mnuPrint, &QAction::triggered, &form, [&form] { printDocumentText(form); });
    QObject::connect(form.mnuHelp, &QAction::triggered, &form, [] { openHelp(0); });
}
