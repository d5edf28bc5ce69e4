/*
 * Creates the plain widget that holds a designed window's children, with its size converted from
 * twips.
 */
#include "textwin/TextWindowParts.h"

#include "platform/Twips.h"

#include <QMainWindow>
#include <QWidget>

QWidget *TextWindowParts::client(QMainWindow *window, int widthTwips, int heightTwips)
{
    auto *area = new QWidget(window);
    // The window must be named first: "frmDocTxt" gives "frmDocTxtClient".
    area->setObjectName(window->objectName() + QStringLiteral("Client"));
    area->resize(Twips::px(widthTwips), Twips::px(heightTwips));
    return area;
}
