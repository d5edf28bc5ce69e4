#pragma once

class Form1;
class QWidget;

// What a screen reader says for each of the main window's controls, the labels that
// belong to its boxes, and the smallest size at which its scaled fonts stay readable.
// The design's captions and tool tips stay as they are; a tool tip is what assistive
// tools read as the control's description. `client` holds the controls at their design
// size and fonts.
void makeMainWindowAccessible(Form1 &form, QWidget *client);

// The smallest point size the resizer may scale the main window's fonts down to.
constexpr double kSmallestReadablePointSize = 6.0;
