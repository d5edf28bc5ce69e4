#include "platform/Help.h"

#include "platform/AppFolder.h"
#include "platform/DesktopShell.h"
#include "storage/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

// The shipped help lives in the widget helpers' resources; resources of a static
// library are registered by hand (outside any namespace, as the macro requires).
static void registerHelpResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)registered;
}

namespace {

// Puts the shipped help into the application folder unless it is there already.
bool ensureHelpFile(const QString &path)
{
    // A link planted there is no help of ours (and the write below refuses it).
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink())
        return true;
    registerHelpResource();
    QFile shipped(QStringLiteral(":/help/vx.html"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    return writeOwnFile(path, shipped.readAll()).ok();
}

} // namespace

void openHelp(int topic)
{
    const QString path = AppFolder::scratchFile(QStringLiteral("vx.html"));
    if (!ensureHelpFile(path))
        return; // the help stays silent when it cannot be had
    QUrl url = QUrl::fromLocalFile(path);
    if (topic > 0)
        url.setFragment(QStringLiteral("topic-%1").arg(topic));
    DesktopShell::openInBrowser(url);
}
