#pragma once

#include "platform/Twips.h"

#include <QLabel>

class QAction;
class QFont;
class QMenu;

// Controls of the designed windows, made with their design names.

// A label at its design place whose text is always plain text: the auxiliary
// windows' labels show the server's answer and the homepage's address.
inline QLabel *plainLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                          int width, int height)
{
    auto *label = Twips::place(new QLabel(text, parent), name, left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A menu item with the design's name and caption, no shortcut key.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption);
// The same, checkable, starting checked or not.
QAction *checkItem(QMenu *menu, const char *name, const QString &caption, bool checked);

// The font of the boxes that show a page's code: the desktop's fixed-width font.
QFont codeFont();
// The same from a given desktop fixed font: a monospace face where that one is not.
QFont codeFontFrom(const QFont &desktopFixed);
