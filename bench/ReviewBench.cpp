// Drives a run with Re&view Before Writing over 2,000 pages holding 100,000 hits and
// reports the seconds from the end of the search to "Review Changes" shown (its first
// paint done, the first page's diff in it).
//
//   vx-review-bench [PAGES] [HITS_PER_PAGE]
//
// On stderr: how long the search took, and the hits it found.

#include "engine/FindReplaceRun.h"
#include "engine/ReviewedPages.h"
#include "engine/RunState.h"
#include "platform/AppFolder.h"
#include "review/frmReview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The run's window with nothing but the review: every question answered Yes, and the
// review window opened and timed.
class ReviewOnlyHost : public QuietRunHost
{
public:
    QStringList entries;
    double openSeconds = -1;
    double searchSeconds = -1;
    qsizetype hitsFound = 0;
    QElapsedTimer searching;

    QString findBoxText() const override { return QStringLiteral("needle"); }
    QString replaceBoxText() const override { return QStringLiteral("pin"); }
    bool matchCaseChecked() const override { return false; }
    RunState &state() override { return m_record; }
    int entryCount() const override { return int(entries.size()); }
    QString entry(int index) const override { return entries.value(index); }
    bool askConfirmation() override { return false; }
    bool reviewsBeforeWriting() const override { return true; }
    bool reviewChanges(ReviewedPages &pages) override
    {
        searchSeconds = searching.nsecsElapsed() / 1e9;
        hitsFound = pages.hitCount();
        QElapsedTimer timer;
        timer.start();
        frmReview window(pages);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        openSeconds = timer.nsecsElapsed() / 1e9;
        return false; // Cancel: the pages stay as they are
    }

private:
    RunState m_record;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const int hitsPerPage = argc > 2 ? QByteArray(argv[2]).toInt() : 50;
    QTemporaryDir appFolder, site;
    AppFolder::setOverride(appFolder.path());
    ReviewOnlyHost host;
    for (int p = 0; p < pages; ++p) {
        QByteArray page = "<html><body>\r\n";
        for (int h = 0; h < hitsPerPage; ++h)
            page += "<p>Line " + QByteArray::number(h) + " of page " + QByteArray::number(p)
                    + " holds a Needle among other words.</p>\r\n";
        page += "</body></html>\r\n";
        const QString path = site.filePath(QStringLiteral("page%1.htm").arg(p));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(page) != page.size())
            return 1;
        host.entries << path;
    }
    FindReplaceRun run(host);
    host.searching.start();
    run.pressFindReplace();
    if (host.openSeconds < 0 || host.hitsFound != qsizetype(pages) * hitsPerPage)
        return 1;
    // The note last, after what the window's platform says on stderr.
    std::fprintf(stderr, "search %.2f s, %lld hits in %d pages\n", host.searchSeconds, qlonglong(host.hitsFound), pages);
    std::printf("%.4f\n", host.openSeconds);
    return 0;
}
