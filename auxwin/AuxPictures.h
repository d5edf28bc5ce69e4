#pragma once

#include <QPixmap>

// The picture the splash and the About window share: the program's mark with its
// name beside it, drawn in code like the other pictures.
namespace AuxPictures {
QPixmap logoBanner(const QSize &size);
}
