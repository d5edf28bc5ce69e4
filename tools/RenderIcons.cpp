// Build-time tool: writes the program's logo as the desktop's icons, a scalable SVG and
// PNGs at the usual theme sizes, all from the drawing the program itself shows.
// Usage: vx_render_icons ICON_NAME OUTPUT_FOLDER SIZE...
// Writes OUTPUT_FOLDER/scalable/apps/ICON_NAME.svg and, for each SIZE N,
// OUTPUT_FOLDER/NxN/apps/ICON_NAME.png.

#include "platform/Pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

// Paints the same logo through Pictures::paintLogo into one SVG and then into a PNG for each
// requested size. The two writers create their folder through ensureFolder, report a failure on
// stderr and return false. A failed write doesn't stop the remaining sizes, but main then exits
// with 1. A bad argument ends the run at once with 2, and icons already written stay on disk.
bool ensureFolder(const QString &folder)
{
    if (QDir().mkpath(folder))
        return true;
    std::fprintf(stderr, "vx_render_icons: cannot create %s\n", qPrintable(folder));
    return false;
}

bool writePng(const QString &root, const QString &name, int size)
{
    // The single size argument fills both %2 places, so 48 gives root/48x48/apps.
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!ensureFolder(folder))
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background must be cleared before the logo is
    // painted over it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        Pictures::paintLogo(painter, QRectF(0, 0, size, size));
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "vx_render_icons: cannot write %s\n", qPrintable(path));
    return false;
}

bool writeSvg(const QString &root, const QString &name)
{
    const QString folder = root + QStringLiteral("/scalable/apps");
    if (!ensureFolder(folder))
        return false;
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".svg");
    constexpr int kDesignSize = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kDesignSize, kDesignSize));
    svg.setViewBox(QRect(0, 0, kDesignSize, kDesignSize));
    svg.setTitle(QStringLiteral("Valdrix"));
    QPainter painter;
    // begin() opens the output file, so a path that can't be written shows up here.
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "vx_render_icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    Pictures::paintLogo(painter, QRectF(0, 0, kDesignSize, kDesignSize));
    // The generator completes the document when painting ends, so this result belongs to the
    // outcome.
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vx_render_icons ICON_NAME OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);
    bool ok = writeSvg(root, name);
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&isNumber);
        // Text such as "48px" fails the conversion; 0 and 1025 convert but fall outside 1 to 1024.
        if (!isNumber || size < 1 || size > 1024) {
            std::fprintf(stderr, "vx_render_icons: not an icon size: %s\n", argv[i]);
            return 2;
        }
        // writePng stands first so that an earlier failure can't short-circuit it away.
        ok = writePng(root, name, size) && ok;
    }
    return ok ? 0 : 1;
}
