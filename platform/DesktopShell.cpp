/*
 * Hands an address to the replacement opener when one is set, otherwise to the desktop's handler.
 */
#include "platform/DesktopShell.h"

#include <QDesktopServices>

namespace {
DesktopShell::Opener g_opener;
}

bool DesktopShell::open(const QUrl &url)
{
    if (g_opener)
        return g_opener(url);
    return QDesktopServices::openUrl(url);
}

void DesktopShell::setOpener(Opener opener)
{
    g_opener = std::move(opener);
}
