#pragma once

// What Qt's own accessible interfaces tell wrongly about two kinds of our controls.
namespace AccessibleRoles {

// A plain widget of class `className` made a window is told as a window, not as a
// filler inside one.
void tellAsWindow(const char *className);

// A combo box of class `className` is named by its accessible name and gives its
// current text as its value: on Linux Qt gives the current text as the name, so a
// screen reader would read "/" for the drive list.
void nameByAccessibleName(const char *className);

} // namespace AccessibleRoles
