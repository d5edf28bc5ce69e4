#include "textwin/OpenWithShell.h"

#include "platform/DesktopShell.h"

#include <QFileInfo>

// First version; the message and the hourglass come with the text windows.
void OpenWithShell(QWidget *parent, const QString &target)
{
    (void)parent;
    const bool isAddress = target.contains(QLatin1String("://"));
    DesktopShell::open(isAddress ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}
