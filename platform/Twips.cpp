/*
 * Scales twips by the primary screen's current dpi.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

double Twips::screenDpi()
{
    // Null without a GUI application; at 96 dpi, 100 twips then give 7 pixels.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->logicalDotsPerInch() : kDesignDpi;
}

int Twips::px(double twips)
{
    return toPixels(twips, screenDpi());
}
