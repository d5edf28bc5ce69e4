/*
 * Builds menu actions and the font for code boxes; a checkable item is made as a plain one first,
 * then given its check state.
 */
#include "platform/DesignControls.h"

#include <QAction>
#include <QFont>
#include <QFontDatabase>
#include <QMenu>

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    // The menu owns the new action and deletes it with itself.
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction *checkItem(QMenu *menu, const char *name, const QString &caption, bool checked)
{
    QAction *action = menuItem(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QFont codeFont()
{
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code.setPointSizeF(9);
    return code;
}
