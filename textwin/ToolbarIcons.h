#pragma once

#include <QIcon>
#include <QString>

// The text windows' toolbar pictures: the desktop theme's icon where it has one,
// otherwise our own drawing. Keys are the toolbar keys ("New", "Open", "Save",
// "Cut", "Paste", "Copy", "View").
namespace ToolbarIcons {
QIcon icon(const QString &key);
// Our own drawing alone, whatever the theme has.
QIcon drawn(const QString &key);
} // namespace ToolbarIcons
