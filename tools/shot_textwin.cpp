// Not a test: draws each text window with sample content and saves it as a PNG, so
// that a person can look at them. Usage: shot_textwin OUTPUT_FOLDER
#include "app/Form1.h"
#include "engine/RunLog.h"
#include "platform/AppFolder.h"
#include "platform/Translations.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/ToolbarIcons.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"

#include <QPainter>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {
// Fills the main form with sample text, opens the text windows from it and saves six pictures,
// then quits by itself. After the icon sheet, the work is a chain of single-shot timers that start
// counting around app.exec(): windows open at about 300 ms, are saved at 900, the find box at 1200
// and the enlarged windows at 1500. The pauses let the event loop lay out and paint one step
// before the next picture is taken.
const char *const kPage =
    "<html>\n<head>\n<title>Welcome</title>\n<link rel=\"stylesheet\" href=\"site.css\">\n</head>\n"
    "<body bgcolor=\"#FFFFFF\">\n<table width=\"100%\">\n  <tr><td class=\"nav\"><a href=\"index.htm\">Home</a>"
    " | <a href=\"news.htm\">News</a></td></tr>\n</table>\n<p>Copyright 2002 Example Corp.</p>\n</body>\n</html>\n";

// The window must exist, as it is used without a null check, and the folder too, since saving a
// pixmap creates none.
void save(QWidget *window, const QString &folder, const char *name)
{
    window->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png"));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Translations::install(QLocale::system()); // LANG=de_DE.UTF-8 shows the German windows
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir folder;
    // Set before the first log record and before the form is built, so both come after the
    // override.
    AppFolder::setOverride(folder.path());
    for (const char *file : {"/home/web/site/index.htm", "/home/web/site/news.htm"})
        RunLog::append(RunLog::fileRecord(QString::fromLatin1(file), QStringLiteral("Copyright 2002"),
                                          QStringLiteral("Copyright 2003"))
                       + RunLog::hitRecord(412, RunLog::HitAction::Replaced));

    // The drawn toolbar pictures side by side, large.
    QPixmap sheet(7 * 56, 56);
    sheet.fill(Qt::white);
    {
        // The inner block ends the painter before the sheet is saved.
        QPainter p(&sheet);
        // Each 48 pixel icon has a 56 pixel cell with a margin of 4: the seventh starts at 340 and
        // ends at 388 of 392.
        int x = 4;
        for (const char *key : {"New", "Open", "Save", "Cut", "Paste", "Copy", "View"}) {
            p.drawPixmap(x, 4, ToolbarIcons::drawn(QString::fromLatin1(key)).pixmap(48, 48));
            x += 56;
        }
    }
    sheet.save(out + QStringLiteral("/icons.png"));

    Form1 form;
    form.show();
    form.Text1->setPlainText(QString::fromLatin1(kPage));
    form.Text2->setPlainText(QStringLiteral("Copyright 2002"));
    form.Text3->setPlainText(QStringLiteral("Copyright 2003"));

    QTimer::singleShot(300, &form, [&] {
        form.Image1->click();
        form.mnuViewLog->trigger();
    });
    QTimer::singleShot(900, &form, [&] {
        save(form.findChild<frmDocTxt *>(), out, "frmDocTxt");
        save(form.findChild<frmLogView *>(), out, "frmLogView");
        auto *find = new frmFindBox(form.Text2);
        find->show();
        // find and out are captured by copy because this lambda outlives the enclosing one's local
        // variables.
        QTimer::singleShot(300, find, [find, out] {
            save(find, out, "frmFindBox");
            // The casts give both windows one type for the list. Multiplying before dividing keeps
            // the half: 401 * 3 / 2 is 601.
            for (QMainWindow *window : {static_cast<QMainWindow *>(find->parentWidget()->findChild<frmDocTxt *>()),
                                        static_cast<QMainWindow *>(find->parentWidget()->findChild<frmLogView *>())})
                window->resize(window->width() * 3 / 2, window->height() * 3 / 2);
            QTimer::singleShot(300, find, [find, out] {
                save(find->parentWidget()->findChild<frmDocTxt *>(), out, "frmDocTxt-larger");
                save(find->parentWidget()->findChild<frmLogView *>(), out, "frmLogView-larger");
                QApplication::quit();
            });
        });
    });
    return app.exec();
}
