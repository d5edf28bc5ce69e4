// The line diff the history's window, the review and `valdrix show` make, on two files:
//
//   vx-diff-bench OLD NEW
//
// Writes the unified diff to stdout, as `diff -u OLD NEW` does; on stderr, the seconds
// the diff itself took.

#include "history/LineDiff.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx-diff-bench OLD NEW\n");
        return 2;
    }
    QFile oldFile(QFile::decodeName(argv[1]));
    QFile newFile(QFile::decodeName(argv[2]));
    if (!oldFile.open(QIODevice::ReadOnly) || !newFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vx-diff-bench: cannot read the files\n");
        return 2;
    }
    const QByteArray oldText = oldFile.readAll();
    const QByteArray newText = newFile.readAll();
    QElapsedTimer timer;
    timer.start();
    const QByteArray diff = LineDiff::unified(oldText, newText, argv[1], argv[2]);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::fwrite(diff.constData(), 1, size_t(diff.size()), stdout);
    std::fprintf(stderr, "diff of %lld and %lld bytes: %.4f s\n", qlonglong(oldText.size()), qlonglong(newText.size()),
                 seconds);
    return diff.isEmpty() ? 0 : 1;
}
