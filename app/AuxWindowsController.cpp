#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "auxwin/Form2.h"
#include "auxwin/Form6.h"
#include "auxwin/frmSplash.h"
#include "platform/CenterWindow.h"
#include "platform/Questions.h"

#include <QAction>
#include <QPointer>
#include <memory>

namespace {
// Shows a modeless window, or brings the one that is open forward without loading it again.
template <typename Window>
void showSingle(Form1 &form, const std::shared_ptr<QPointer<Window>> &open, bool centre)
{
    if (!*open) {
        *open = new Window(&form);
        if (centre)
            CenterWindow(*open);
    }
    Window *w = *open;
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void wireAuxWindows(Form1 &form)
{
    auto update = std::make_shared<QPointer<Form6>>();
    QObject::connect(form.mnuVersion, &QAction::triggered, &form,
                     [&form, update] { showSingle(form, update, true); });
    // The About window centres itself as it loads.
    auto about = std::make_shared<QPointer<Form2>>();
    QObject::connect(form.mnuOmOss, &QAction::triggered, &form,
                     [&form, about] { showSingle(form, about, false); });
}

void showStartupSplash(Form1 &form)
{
    (void)form; // the main window is not shown yet; the splash stands on its own
    frmSplash splash;
    CenterWindow(&splash);
    Questions::exec(&splash);
}
