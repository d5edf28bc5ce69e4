// Not a test: the windows a run's options open, with a few pages of hits and a set of
// pairs, for a person to look at (run it under /work/shared/tools/screenshot).
// Usage: shot_review review|set|filters [dark] [long]
//   review: "Review Changes" over four pages; set: the replace set editor with four
//   pairs; filters: "File Filters" with two bounds set. dark: a dark palette; long: deep
//   folders.
#include "../tests/engine/FakeRunHost.h"

#include "app/frmFileFilters.h"
#include "app/frmReplaceSet.h"
#include "engine/ReviewedPages.h"
#include "platform/Translations.h"
#include "review/ReviewModel.h"
#include "review/frmReview.h"
#include "tools/ShotLook.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTreeView>

namespace {
const char kPage[] =
    "<html>\r\n<head>\r\n<title>About Old Company Ltd.</title>\r\n</head>\r\n<body>\r\n"
    "<h1>Welcome to Old Company Ltd.</h1>\r\n<p>We are a small firm.</p>\r\n"
    "<p>Since 1987 we have served our customers.</p>\r\n<p>Call us any time.</p>\r\n"
    "<p>Copyright 2002 Old Company Ltd. All rights reserved.</p>\r\n</body>\r\n</html>\r\n";

// The run searches every page first and stops at the review, which is shown to the user.
class ReviewingHost : public FakeRunHost
{
public:
    bool reviewsBeforeWriting() const override { return true; }
    bool reviewChanges(ReviewedPages &pages) override
    {
        frmReview window(pages);
        // The first page open with one hit unchecked: the three states of a box.
        const QModelIndex first = window.model()->index(0, 0);
        window.hitTree->expand(first);
        window.model()->setData(window.model()->index(1, 0, first), Qt::Unchecked, Qt::CheckStateRole);
        return window.exec() == QDialog::Accepted;
    }
};

int showReview(const QString &site)
{
    ReviewingHost host;
    for (const char *name : {"about.htm", "contact.htm", "index.htm", "news.htm"}) {
        const QString path = site + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(kPage) < 0)
            return 1;
        host.entries << path;
    }
    host.find = QStringLiteral("Old Company Ltd.");
    host.replace = QStringLiteral("New Company GmbH");
    FindReplaceRun run(host);
    run.pressFindReplace();
    for (const RunMessage &m : host.messages)
        qInfo("%s", qPrintable(m.text)); // when the run ended without a review
    return 0;
}

int showSet(const QString &site)
{
    ReplaceSet set;
    set.name = site + QStringLiteral("/company-rename.vxset");
    set.pairs = {{QStringLiteral("Old Company Ltd."), QStringLiteral("New Company GmbH")},
                 {QStringLiteral("Copyright 2002"), QStringLiteral("Copyright 2003")},
                 {QStringLiteral("<p>Call us any time.</p>\r\n<p>Parking is free.</p>"),
                  QStringLiteral("<p>Call us from nine to five.</p>")},
                 {QStringLiteral("info@old-company.example"), QStringLiteral("hello@new-company.example")}};
    frmReplaceSet window(set);
    window.Grid1->setCurrentCell(2, 0);
    return window.exec();
}

int showFilters()
{
    FileFilters filters;
    filters.minSize = 2 * 1024;
    filters.newerThan = QDateTime(QDate(2002, 6, 1), QTime(0, 0));
    frmFileFilters window(filters);
    return window.exec();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir data;
    const QStringList args = app.arguments();
    const QString site = setUpShot(args, data);
    if (args.contains(QLatin1String("set")))
        return showSet(site);
    if (args.contains(QLatin1String("filters")))
        return showFilters();
    return showReview(site);
}
