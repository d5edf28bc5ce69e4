/*
 * Connects three menu items to windows of which one of each is kept, and shows the start-up
 * splash. Each click hands showSingle the controller's QPointer for that window and a lambda that
 * builds the window, parented to the main window. The splash takes no part in this: it runs in its
 * own blocking call.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "session/ProgramState.h"
#include "app/ShowSingle.h"
#include "auxwin/Form2.h"
#include "auxwin/Form6.h"
#include "auxwin/frmSplash.h"
#include "history/frmHistory.h"
#include "platform/CenterWindow.h"
#include "platform/Questions.h"

#include <QAction>

AuxWindowsController::AuxWindowsController(Form1 &form) : QObject(&form)
{
    connect(form.mnuVersion, &QAction::triggered, this, [this, &form] {
        showSingle(m_update, [&form] {
            auto *window = new Form6(&form);
            CenterWindow(window);
            return window;
        });
    });
    connect(form.mnuHistory, &QAction::triggered, this, [this, &form] {
        showSingle(m_history, [&form] {
            auto *window = new frmHistory(&form);
            CenterWindow(window);
            return window;
        });
    });
    // The About window centres itself as it loads.
    connect(form.mnuOmOss, &QAction::triggered, this,
            [this, &form] { showSingle(m_about, [&form] { return new Form2(programState().aboutTicks, &form); }); });
}

void showStartupSplash(Form1 &form)
{
    (void)form; // the main window is not shown yet; the splash stands on its own
    // A local object is enough, because exec returns only once the splash has closed.
    frmSplash splash(programState().splashTicks);
    CenterWindow(&splash);
    Questions::exec(&splash);
}
