#pragma once

#include <QString>

class QMainWindow;
class QMenu;
class QAction;
class QFont;
class QWidget;

// Small pieces the text windows are built from.
namespace TextWindowParts {

inline const QString kToolbarFailure = QStringLiteral(
    "The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. "
    "Please use an external web browser for viewing these pages.");

// A menu item with the design's name and caption, no shortcut key.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption);
// The client area of a designed window: its children are placed in twips.
QWidget *client(QMainWindow *window, int widthTwips, int heightTwips);
// The font of the text windows' boxes: the desktop's fixed-width font, for code.
QFont codeFont();
// Places a window centred over its owner.
void centreOver(QWidget *window, const QWidget *owner);

} // namespace TextWindowParts
