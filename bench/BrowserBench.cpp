// The browser lists under the folder scan's load: the scan moves the folder list
// into each subfolder and back to its parent, and every move refills both lists.
//   vx-browser-bench [FILES [SUBFOLDERS]]      (defaults 5000 and 2000)
// Prints one line per figure: milliseconds per move, median of the runs.

#include "app/Form1.h"
#include "gather/BrowserLists.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {
double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

template <typename Step>
double msPerStep(int steps, Step step)
{
    QList<double> runs;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < steps; ++i)
            step(i);
        runs << double(timer.nsecsElapsed()) / 1e6 / steps;
    }
    return medianOf(runs);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int files = argc > 1 ? atoi(argv[1]) : 5000;
    const int subfolders = argc > 2 ? atoi(argv[2]) : 2000;
    QTemporaryDir tree;
    const QString big = tree.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    for (int i = 0; i < files; ++i) {
        QFile f(big + QStringLiteral("/page%1.htm").arg(i));
        (void)f.open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < subfolders; ++i)
        QDir().mkpath(big + QStringLiteral("/sub%1").arg(i));

    Form1 form;
    form.show();
    // Listings younger than two seconds are never reused, so first measure them cold.
    const double cold = msPerStep(3, [&](int) {
        form.Dir1->setPath(tree.path());
        QFile::remove(big + QStringLiteral("/touch"));
        QFile(big + QStringLiteral("/touch")).open(QIODevice::WriteOnly);
        form.Dir1->setPath(big);
    });
    QThread::sleep(2);
    const double warm = msPerStep(20, [&](int) {
        form.Dir1->setPath(tree.path());
        form.Dir1->setPath(big);
    });
    const int children = std::min(subfolders, 200);
    const double walk = msPerStep(children, [&](int i) {
        form.Dir1->setPath(form.Dir1->subfolderPath(i % form.Dir1->subfolderCount()));
        form.Dir1->setPath(big);
    });
    const double mask = msPerStep(20, [&](int i) {
        form.Text4->setText(i % 2 ? QStringLiteral("*.htm") : QStringLiteral("*.htm;page1?.*"));
    });
    std::printf("folder of %d files and %d subfolders\n", files, subfolders);
    std::printf("open it, changed since last read: %.2f ms\n", cold);
    std::printf("open it again, unchanged:         %.2f ms\n", warm);
    std::printf("scan step (into a child and back): %.2f ms\n", walk);
    std::printf("mask keystroke:                    %.2f ms\n", mask);
    return 0;
}
