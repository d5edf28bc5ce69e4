#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code so that nothing is loaded at run time.
namespace Pictures {
QIcon programIcon();
QIcon enlargeIcon();
QIcon templateIcon();
// The logo at the given size in pixels.
QPixmap logo(const QSize &size);
} // namespace Pictures
