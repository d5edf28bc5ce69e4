#pragma once

#include <QString>

class QMainWindow;
class QWidget;

// Small pieces the text windows are built from.
namespace TextWindowParts {

// Translated where it is shown.
inline const char *const kToolbarFailure = QT_TRANSLATE_NOOP(
    "TextWindow", "The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. "
                  "Please use an external web browser for viewing these pages.");

// The client area of a designed window: its children are placed in twips.
QWidget *client(QMainWindow *window, int widthTwips, int heightTwips);

} // namespace TextWindowParts
