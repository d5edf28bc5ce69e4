/*
 * Connects the exit, print and help commands. The preview is held by reference and asked for its
 * document text at each print, so it must outlive these connections.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "app/PrintCommand.h"
#include "gather/FilePreview.h"
#include "platform/Help.h"

#include <QAction>
#include <QPushButton>

MainWindowController::MainWindowController(Form1 &form, FilePreview &preview) : QObject(&form)
{
    connect(form.Command2, &QPushButton::clicked, this, [&form] { form.exitProgram(); });
    connect(form.mnuExit, &QAction::triggered, this, [&form] { form.exitProgram(); });
    connect(form.mnuPrint, &QAction::triggered, this, [&form, &preview] { printDocumentText(&form, preview.documentText()); });
    connect(form.mnuHelp, &QAction::triggered, this, [] { openHelp(0); });
}
