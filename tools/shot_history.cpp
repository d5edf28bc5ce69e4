// Not a test: the run history window with a few runs and the diff of a page, for a
// person to look at (run it under /work/shared/tools/screenshot or on a desktop).
// Usage: shot_history [dark] [long]   dark: a dark palette; long: deep folders
#include "platform/Translations.h"
#include "history/frmHistory.h"
#include "history/RunHistory.h"
#include "storage/SafeWrite.h"
#include "storage/WriteJournal.h"
#include "tools/ShotLook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
const char kPage[] =
    "<html>\r\n<head>\r\n<title>About Old Company Ltd.</title>\r\n<link rel=\"stylesheet\" href=\"site.css\">\r\n"
    "</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n<table width=\"100%\">\r\n  <tr><td class=\"nav\"><a href=\"index.htm\">"
    "Home</a> | <a href=\"news.htm\">News</a></td></tr>\r\n</table>\r\n<h1>Welcome</h1>\r\n<p>We are a small firm.</p>\r\n"
    "<p>Since 1987 we have served our customers.</p>\r\n<p>Our offices are open from nine to five.</p>\r\n"
    "<p>Call us any time.</p>\r\n<p>Directions are on the map page.</p>\r\n<p>Parking is free.</p>\r\n"
    "<p>Ask for the catalogue.</p>\r\n<p>Copyright 2002 Old Company Ltd. All rights reserved.</p>\r\n"
    "<p>Write to Old Company Ltd., Main Street 1.</p>\r\n</body>\r\n</html>\r\n";

void run(const QStringList &paths, const QByteArray &find, const QByteArray &replace)
{
    RunHistory::Recorder recorder(QString::fromUtf8(find), QString::fromUtf8(replace), true);
    for (const QString &path : paths) {
        const ReadResult read = readWholeFile(path, 1 << 20);
        QByteArray now = read.bytes;
        // count() also counts overlapping matches, while replace() does not; neither text searched
        // for here can overlap itself, so the two agree.
        const qint64 hits = now.count(find);
        if (!hits)
            continue;
        // Changing now detaches it from the bytes it shares with read, so read.bytes still holds
        // the old page for beforeRewrite().
        now.replace(find, replace);
        const auto slot = recorder.beforeRewrite(path, read.snapshot, read.bytes, now, hits);
        // The slot from beforeRewrite() ties the outcome of this write to its own entry.
        recorder.afterRewrite(slot, writeFileSafely(path, now, read.snapshot).ok());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir data;
    const QStringList args = app.arguments();
    const QString site = setUpShot(args, data);
    QStringList pages;
    for (const char *name : {"about.htm", "contact.htm", "index.htm", "news.htm"}) {
        const QString path = site + QLatin1Char('/') + QLatin1String(name);
        // f is closed at the end of each pass, so the page is on disk before run() reads it.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(kPage);
        pages << path;
    }
    run(pages, "Copyright 2002", "Copyright 2003");
    run(pages, "Old Company Ltd.", "New Company GmbH");

    frmHistory window;
    window.show();
    window.fileList->setCurrentItem(window.fileList->topLevelItem(0));
    return app.exec();
}
