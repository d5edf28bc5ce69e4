#include "platform/DesktopShell.h"

#include "platform/BuildConfig.h"
#include "platform/WebBrowser.h"

#include <QDesktopServices>
#include <QProcess>

namespace {
DesktopShell::Opener g_opener;
}

bool DesktopShell::open(const QUrl &url)
{
    if (g_opener)
        return g_opener(url);
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::openInBrowser(const QUrl &page)
{
    if (g_opener)
        return g_opener(page);
    const QString ownEntry = QLatin1String(BuildConfig::kAppId) + QLatin1String(".desktop");
    QStringList command = WebBrowser::browserCommand(page, ownEntry);
    // A desktop that names no browser at all may still have one Qt knows how to find.
    if (command.isEmpty())
        return QDesktopServices::openUrl(page);
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command);
}

void DesktopShell::setOpener(Opener opener)
{
    g_opener = std::move(opener);
}
