/*
 * Builds the toolbar by walking a fixed table from left to right. A named position becomes an
 * action whose key selects icon and tool tip and is later passed to the caller's click function;
 * an empty one becomes a blank widget, which keeps the following buttons in their places.
 */
#include "textwin/TextToolbar.h"

#include "platform/Twips.h"
#include "textwin/ToolbarIcons.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QToolBar>

namespace {
// Keys by position; an empty key is a position without a button.
const char *const kPositions[12] = {"New", "Open", "Save", "", "Cut", "Paste", "Copy", "", "", "", "", "View"};
} // namespace

QToolBar *TextToolbar::add(QMainWindow *window, const ToolTips &toolTips, const Click &click)
{
    // The title is what a screen reader calls it; the design's name stays its object name.
    auto *bar = new QToolBar(QCoreApplication::translate("TextToolbar", "Toolbar"), window);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int height = Twips::px(540);
    bar->setFixedHeight(height);
    bar->setIconSize(QSize(Twips::px(360), Twips::px(360)));
    // The width of a gap, 540 - 90 = 450 twips; at 15 twips to the pixel that is 36 - 6 = 30
    // pixels.
    const int buttonWidth = height - Twips::px(90);
    for (const char *position : kPositions) {
        const QString key = QString::fromLatin1(position);
        if (key.isEmpty()) {
            auto *gap = new QWidget(bar);
            gap->setFixedWidth(buttonWidth);
            bar->addWidget(gap);
            continue;
        }
        QAction *action = bar->addAction(ToolbarIcons::icon(key), toolTips.value(key));
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(toolTips.value(key));
        // Both are captured by value because the lambda outlives this call; with the window as
        // context, the connection ends when the window does.
        QObject::connect(action, &QAction::triggered, window, [click, key] { click(key); });
    }
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}
