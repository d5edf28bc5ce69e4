#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QWidget;

// How captions show names and colours, whatever the desktop's palette and style.
namespace CaptionLook {

// A file or folder name for a caption that reads "&" as an access key (a frame's title,
// a button): every "&" doubled, so that it shows as itself.
QString escapeAccessKeys(const QString &name);

// Shows `before` + `path` + `after` in a word-wrapped label of fixed size. When the
// whole does not fit, the path loses characters from its middle ("…"), so that its
// start, its file name and the words around it stay readable. The tool tip holds the
// whole path.
void showPathInLabel(QLabel *label, const QString &before, const QString &path,
                     const QString &after = QString());
// The same for a frame's caption, which is shown again as the frame is resized; the
// path's "&" shows as itself, and the tool tip holds the whole path when it is cut.
void showPathInFrameTitle(QGroupBox *frame, const QString &before, const QString &path,
                          const QString &after = QString());

// A caption of fixed size whose text does not fit its box (on one line, or wrapped where
// the label wraps), as a translation, a desktop's stand-in for the design's font or a
// desktop's larger font can make it: its font made smaller in small steps until the text
// fits, but not below `smallestPoints`. A text that fits keeps its font.
void shrinkToFit(QLabel *label, qreal smallestPoints = 6);
// The same for a button's one-line caption, inside the room its frame leaves.
void shrinkToFit(QAbstractButton *button, qreal smallestPoints = 6);

// The design's caption colour (dark blue) where it reads on `palette`'s window colour,
// that is on a light window; on a dark window the palette's own window-text colour
// (or, where that does not read either, the design's colour lightened until it does).
QColor readableCaptionColour(const QColor &design, const QPalette &palette);
// Gives `widget` that colour as its window-text colour, read against its own palette.
void setCaptionColour(QWidget *widget, const QColor &design);

// The application's palette for a window whose design fixes its background: that
// background, with text and frame shades that read on it.
QPalette paletteOnBackground(const QColor &background);

} // namespace CaptionLook
