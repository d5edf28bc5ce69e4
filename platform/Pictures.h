#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's own pictures, drawn in code so that nothing is loaded at run time.
namespace Pictures {
QIcon programIcon();
QIcon enlargeIcon();
QIcon templateIcon();
// Paints the logo centred in the area; the installed icons are made from the same drawing.
void paintLogo(QPainter &painter, const QRectF &area);
// The logo at the given size in pixels.
QPixmap logo(const QSize &size);
} // namespace Pictures
