// Shows one of the auxiliary windows as a user sees it, for screenshots:
//   auxwin_showcase splash|about|timed|update|templates

#include "LoopbackHttpServer.h"

#include "app/AppState.h"
#include "app/Form1.h"
#include "auxwin/Form6.h"
#include "auxwin/ProgramInfo.h"
#include "auxwin/frmSplash.h"
#include "platform/AppFolder.h"
#include "templates/TemplateBoxes.h"
#include "templates/foot.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// Opens the window named by the first argument, or the splash when there is none, with a temporary
// folder as the application folder. The splash is shown alone; the other choices start from a
// visible main form and trigger its own menu entries and buttons. An unknown name leaves just the
// main form on screen.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash");
    QTemporaryDir folder;
    AppFolder::setOverride(folder.path());
    if (which == QLatin1String("splash")) {
        frmSplash splash;
        // Left running, the timer would close the splash on its sixth tick, after about 4.5
        // seconds at 750 ms each.
        splash.Timer1->stop();
        splash.show();
        return app.exec();
    }
    Form1 form;
    form.show();
    if (which == QLatin1String("about") || which == QLatin1String("timed")) {
        // Counting from 1, the About window is the timed one that goes at 5; starting at 5 gives
        // the one that waits for its button.
        appState().aboutTicks = which == QLatin1String("timed") ? 1 : 5;
        form.mnuOmOss->trigger();
    } else if (which == QLatin1String("update")) {
        // Static, so that it outlives this branch and still answers a check repeated under
        // app.exec().
        static LoopbackHttpServer server;
        server.route("/valdrix/version.txt",
                     {200, "2,7,17\r\nVersion 2.7 scans folders twice as fast and keeps a backup of every page it changes.\r\n"});
        ProgramInfo::setUpdateBaseUrl(server.baseUrl());
        form.mnuVersion->trigger();
        if (auto *w = form.findChild<Form6 *>())
            w->Command3->click();
    } else if (which == QLatin1String("templates")) {
        form.Command9->click();
        if (auto *w = form.findChild<foot *>()) {
            setBoxText(w->Text1, QStringLiteral("<p class=\"footer\">\r\n  &copy; 2025 Old Company\r\n</p>"));
            setBoxText(w->Text2, QStringLiteral("<p class=\"footer\">\r\n  &copy; 2026 New Company Ltd.\r\n</p>"));
        }
    }
    return app.exec();
}
