// Shows one of the auxiliary windows as a user sees it, for screenshots:
//   auxwin_showcase splash|about|timed|update|templates|confirm|textsearch|scan|exclude|
//                   filters|replaceset|setpair [dark]
// (confirm and textsearch: the confirmation window and the text-search dialog over a
// long path whose folder has an "&" in its name)

#include "LoopbackHttpServer.h"

#include "app/Form1.h"
#include "app/Controllers.h"
#include "session/ProgramState.h"
#include "app/SearchOptions.h"
#include "app/frmExclude.h"
#include "app/frmFileFilters.h"
#include "app/frmReplaceSet.h"
#include "auxwin/Form6.h"
#include "auxwin/ProgramInfo.h"
#include "auxwin/frmSplash.h"
#include "engine/Form3.h"
#include "gather/FolderScan.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "platform/AppFolder.h"
#include "platform/EditBoxText.h"
#include "platform/Translations.h"
#include "templates/foot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// Opens the window named by the first argument, mostly over a main form and with sample content,
// then runs the event loop so that it stays up. The splash returns early, before any form is
// built, and an unknown word leaves just the main form. The form is declared after the temporary
// folder and so is destroyed before it, which keeps the folder in place for as long as the form
// lives.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Installed before the first window is made, since captions are translated as windows are
    // built.
    Translations::install(QLocale::system()); // LANG=de_DE.UTF-8 shows the German windows
    // Only the second argument counts. QPalette works out the remaining colours from these two,
    // button and window.
    if (argc > 2 && QLatin1String(argv[2]) == QLatin1String("dark")) // as dark desktops give it
        QApplication::setPalette(QPalette(QColor(53, 53, 53), QColor(45, 45, 45)));
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash");
    QTemporaryDir folder;
    // Set before the form and the program state are used, so paths asked of AppFolder from here on
    // lie in a folder that is removed at exit.
    AppFolder::setOverride(folder.path());
    if (which == QLatin1String("splash")) {
        frmSplash splash(programState().splashTicks);
        // Without a running timer no tick reaches the splash, so it stays up to be photographed.
        splash.Timer1->stop();
        splash.show();
        return app.exec();
    }
    Form1 form;
    form.show();
    if (which == QLatin1String("about") || which == QLatin1String("timed")) {
        // Has to be in place before the action is triggered: 1 for "timed", 5 for "about".
        programState().aboutTicks = which == QLatin1String("timed") ? 1 : 5;
        form.mnuOmOss->trigger();
    } else if (which == QLatin1String("update")) {
        // Static because requests are answered in app.exec(), after this block has ended; a local
        // server would be gone by then.
        static LoopbackHttpServer server;
        server.route("/valdrix/version.txt",
                     {200, "2,7,17\r\nVersion 2.7 scans folders twice as fast and keeps a backup of every page it changes.\r\n"});
        // Redirected before the menu action runs, so the update check asks the loopback server and
        // gets the fixed answer above.
        ProgramInfo::setUpdateBaseUrl(server.baseUrl());
        form.mnuVersion->trigger();
        // Null when the action opened no such window; then nothing is clicked and the form alone
        // remains.
        if (auto *w = form.findChild<Form6 *>())
            w->Command3->click();
    } else if (which == QLatin1String("templates")) {
        form.Command9->click();
        if (auto *w = form.findChild<foot *>()) {
            setBoxText(w->Text1, QStringLiteral("<p class=\"footer\">\r\n  &copy; 2025 Old Company\r\n</p>"));
            setBoxText(w->Text2, QStringLiteral("<p class=\"footer\">\r\n  &copy; 2026 New Company Ltd.\r\n</p>"));
        }
    } else if (which == QLatin1String("scan")) {
        (new Form4(&form, programState().scans))->show();
    } else if (which == QLatin1String("filters")) {
        FileFilters filters;
        filters.minSize = 10 * 1024 + 1;
        filters.newerThan = QDate(2026, 1, 5).startOfDay();
        (new frmFileFilters(filters, &form))->show();
    } else if (which == QLatin1String("replaceset") || which == QLatin1String("setpair")) {
        // The last pair contains a line break on both sides, so the windows also have to present
        // text of more than one line.
        const ReplaceSet set{QStringLiteral("site.set"),
                             {{QStringLiteral("<b>"), QStringLiteral("<strong>")},
                              {QStringLiteral("</b>"), QStringLiteral("</strong>")},
                              {QStringLiteral("Copyright 2025"), QStringLiteral("Copyright 2026")},
                              {QStringLiteral("<p class=\"footer\">\r\n  Old Company"),
                               QStringLiteral("<p class=\"footer\">\r\n  New Company Ltd.")}}};
        if (which == QLatin1String("replaceset")) {
            (new frmReplaceSet(set, &form))->show();
        } else {
            // The set is handed over before the confirmation window opens, as it would be during a
            // replacement with a set.
            form.searchOptions->useSet(set);
            // Static so that it outlives this block: the confirmation window is still open while
            // app.exec() runs.
            static std::optional<HitAnswer> answer;
            (new Form3(QStringLiteral("/home/site/index.htm"), answer, &form, std::nullopt, set.pairCaption(1)))->show();
        }
    } else if (which == QLatin1String("exclude")) {
        (new frmExclude(QStringLiteral("node_modules;build;*.bak"), true, &form))->show();
    } else if (which == QLatin1String("confirm") || which == QLatin1String("textsearch")) {
        const QString deep = folder.path() + QStringLiteral("/customers/Smith & Sons/websites/2026/"
                                                           "summer-campaign/landing-pages/regional/north-east");
        // Opening a file for writing does not create its folders, so the whole path is made first.
        QDir().mkpath(deep);
        const QString page = deep + QStringLiteral("/special-offer.htm");
        QFile file(page);
        if (file.open(QIODevice::WriteOnly))
            file.write("<html><body><p>&copy; 2003 Smith &amp; Sons</p></body></html>\r\n");
        // Flushes the page to disk before a window can read it.
        file.close();
        form.List1->addItem(page);
        // The page is both listed and selected, so that the form has a current file behind either
        // window.
        form.List1->setCurrentRow(0);
        if (which == QLatin1String("confirm")) {
            (new Form3(page, programState().run.heldAnswer, &form))->show();
        } else {
            // Unlike the windows made with new here, this dialog is obtained by reference from the
            // form's folder scans, so nothing here deletes it.
            fileadd &dialog = folderScans(form).textSearchDialog();
            dialog.setFolderNote(deep);
            dialog.show();
        }
    }
    return app.exec();
}
