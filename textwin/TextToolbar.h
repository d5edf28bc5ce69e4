#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QMainWindow;
class QToolBar;

// The twelve-position toolbar of the text windows: New, Open, Save, a gap, Cut,
// Paste, Copy, a gap of four and View. A click hands the button's key to the window,
// which decides what it runs. Tool tips differ between the windows.
namespace TextToolbar {
using ToolTips = QHash<QString, QString>; // key -> tool tip
using Click = std::function<void(const QString &key)>;

// Adds "Toolbar1" along the top edge of the window, 540 twips high.
QToolBar *add(QMainWindow *window, const ToolTips &toolTips, const Click &click);
} // namespace TextToolbar
