#pragma once

#include <QUrl>
#include <functional>

// The desktop shell's "open": files and addresses go to the user's default program.
// Tests replace the opener with a double.
namespace DesktopShell {
using Opener = std::function<bool(const QUrl &)>;

// True when the desktop accepted the request.
bool open(const QUrl &url);
// One of our own pages (the help, a browser preview) in the desktop's web browser,
// never in the program that opens HTML files, which may be this one. True when the
// browser was started.
bool openInBrowser(const QUrl &page);
// Replaces the opener of both; an empty function restores the desktop's own.
void setOpener(Opener opener);
} // namespace DesktopShell
