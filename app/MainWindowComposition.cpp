/*
 * Builds the window's controllers, the ScanController first because several others are handed its
 * preview or its scans.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "gather/FolderScan.h"

void composeMainWindow(Form1 &form)
{
    auto *scans = new ScanController(form);
    new MainWindowController(form, scans->preview());
    new EngineController(form, scans->preview());
    new GatherController(form, scans->scans());
    new TextWindowsController(form, scans->preview());
    new TemplatesController(form);
    new AuxWindowsController(form);
}

FolderScans &folderScans(Form1 &form)
{
    // Valid only after composeMainWindow has made the ScanController a direct child of the form.
    return form.findChild<ScanController *>(QString(), Qt::FindDirectChildrenOnly)->scans();
}
