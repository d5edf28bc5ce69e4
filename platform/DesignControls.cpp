#include "platform/DesignControls.h"

#include <QAction>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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
    return codeFontFrom(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QFont codeFontFrom(const QFont &desktopFixed)
{
    QFont code = desktopFixed;
    // qt6ct, with no font chosen, names a proportional face as the fixed one; the log's
    // columns and a page's indents need one.
    if (!QFontInfo(code).fixedPitch()) {
        code = QFont(QStringLiteral("monospace"));
        code.setStyleHint(QFont::TypeWriter);
        code.setFixedPitch(true);
    }
    code.setPointSizeF(9);
    return code;
}
