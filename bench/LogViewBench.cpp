// Drives the real main window offscreen through "&View logfile" on a log of about
// 100 MB and reports the seconds until the viewer shows it.
//
//   vx-logview-bench [MEGABYTES]
//
// Prints the seconds from the command to the shown window (its first paint done). On
// stderr: when the whole log was in the box, and the longest time the window did not
// take events while the rest went in.

#include "app/Form1.h"
#include "engine/RunLog.h"
#include "platform/AppFolder.h"
#include "platform/LongText.h"
#include "platform/Questions.h"
#include "textwin/frmLogView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
QByteArray logOf(qint64 bytes)
{
    QByteArray log;
    log.reserve(bytes + 4096);
    for (int i = 0; log.size() < bytes; ++i) {
        log += RunLog::fileRecord(QStringLiteral("/home/user/site/pages/page%1.htm").arg(i), QStringLiteral("needle"),
                                  QStringLiteral("pin"));
        for (int hit = 0; hit < 4; ++hit)
            log += RunLog::hitRecord(100 + hit * 37, RunLog::HitAction::Replaced);
    }
    return log;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    QTemporaryDir appFolder;
    AppFolder::setOverride(appFolder.path());
    QFile log(RunLog::path());
    if (!log.open(QIODevice::WriteOnly) || log.write(logOf(megabytes * 1000 * 1000)) < 0)
        return 1;
    log.close();
    Form1 form;
    form.show();
    QCoreApplication::processEvents();

    QuestionScript script; // a message would be a failure of the benchmark
    QElapsedTimer timer;
    timer.start();
    form.mnuViewLog->trigger();
    auto *viewer = form.findChild<frmLogView *>();
    if (!viewer || !viewer->isVisible())
        return 1;
    viewer->repaint();
    const double shown = timer.nsecsElapsed() / 1e9;

    // The window takes events while the rest goes in: the longest gap between two
    // turns of the event loop.
    qint64 longestGapNs = 0;
    QElapsedTimer gap;
    gap.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &app, [&] { longestGapNs = qMax(longestGapNs, gap.nsecsElapsed()); gap.restart(); });
    tick.start(0);
    while (LongText::isFilling(viewer->txtUserArea))
        QCoreApplication::processEvents();
    const double whole = timer.nsecsElapsed() / 1e9;
    std::fprintf(stderr, "whole log in the box after %.2f s; longest pause between events %.3f s; %d lines\n",
                 whole, longestGapNs / 1e9, viewer->txtUserArea->document()->blockCount());
    std::printf("%.4f\n", shown);
    return script.asked().isEmpty() ? 0 : 1;
}
