#pragma once

#include <QUrl>
#include <functional>

// The desktop shell's "open": files and addresses go to the user's default program.
// Tests replace the opener with a double.
namespace DesktopShell {
using Opener = std::function<bool(const QUrl &)>;

// True when the desktop accepted the request.
bool open(const QUrl &url);
// Replaces the opener; an empty function restores the desktop's own.
void setOpener(Opener opener);
} // namespace DesktopShell
