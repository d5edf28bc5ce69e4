/*
 * Centres windows, either on their screen or over an owner. For a screen, pixel sizes are turned
 * into twips, run through the shared arithmetic and turned back; for an owner, the window's
 * rectangle is moved directly in pixels.
 */
#include "platform/CenterWindow.h"

#include "platform/Twips.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void CenterWindow(QWidget *window)
{
    if (!window || window->isMinimized() || window->isMaximized())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const double dpi = Twips::screenDpi();
    const QSize screenSize = screen->geometry().size();
    const QSize windowSize = window->frameGeometry().size();
    const auto position = centeredPosition(
        Twips::fromPixels(screenSize.width(), dpi), Twips::fromPixels(screenSize.height(), dpi),
        Twips::fromPixels(windowSize.width(), dpi), Twips::fromPixels(windowSize.height(), dpi));
    // The offset counts from the screen's own corner, so a second screen starting at x 1920 needs
    // that added.
    if (position)
        window->move(screen->geometry().topLeft()
                     + QPoint(Twips::toPixels(position->x(), dpi), Twips::toPixels(position->y(), dpi)));
}

void centreOver(QWidget *window, const QWidget *owner)
{
    if (!owner)
        return;
    QRect frame(QPoint(0, 0), window->frameGeometry().size().expandedTo(window->size()));
    frame.moveCenter(owner->frameGeometry().center());
    window->move(frame.topLeft());
}
