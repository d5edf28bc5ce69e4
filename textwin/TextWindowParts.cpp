#include "textwin/TextWindowParts.h"

#include "platform/Twips.h"

#include <QAction>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>

QAction *TextWindowParts::menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QWidget *TextWindowParts::client(QMainWindow *window, int widthTwips, int heightTwips)
{
    auto *area = new QWidget(window);
    area->setObjectName(window->objectName() + QStringLiteral("Client"));
    area->resize(Twips::px(widthTwips), Twips::px(heightTwips));
    return area;
}

QFont TextWindowParts::codeFont()
{
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code.setPointSizeF(9);
    return code;
}

void TextWindowParts::centreOver(QWidget *window, const QWidget *owner)
{
    if (!owner)
        return;
    QRect frame(QPoint(0, 0), window->frameGeometry().size().expandedTo(window->size()));
    frame.moveCenter(owner->frameGeometry().center());
    window->move(frame.topLeft());
}
