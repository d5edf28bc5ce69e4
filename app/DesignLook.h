#pragma once

class QLineEdit;
class QString;
class QWidget;

// Finishing touches for windows laid out at fixed design geometry.

// The design's font may be narrower than the desktop's: lowers the window's font in
// quarter points (down to 6.5) until every button, check box and label caption in
// `container` fits its control. Call it before the resizer records the fonts.
void fitFontToCaptions(QWidget *window, QWidget *container);

// A line edit of the design's size may be too narrow for its text in a style with a
// wider frame: widens it (and makes it higher) at its place until `text` shows whole.
void widenToShow(QLineEdit *box, const QString &text);

// A frame whose caption is coloured through its palette would pass the colour on to
// every label inside it; this gives the frames' direct children the usual colour.
void keepUsualTextColourInFrames(QWidget *container);
