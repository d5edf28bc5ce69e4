#pragma once

#include <QPointer>
#include <QWidget>

// The one way the main window keeps "only one of this window at a time": the open
// window, made by `make` when there is none (or the one there has been closed and only
// waits to be deleted), is filled by `fill` and shown in front, restored if minimised.
template <typename Window, typename Make, typename Fill>
Window &showSingle(QPointer<Window> &open, Make make, Fill fill)
{
    bool closed = !open;
    if constexpr (requires(const Window &w) { w.isClosed(); })
        closed = closed || open->isClosed();
    if (closed)
        open = make();
    Window &window = *open;
    fill(window);
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

template <typename Window, typename Make>
Window &showSingle(QPointer<Window> &open, Make make)
{
    return showSingle(open, make, [](Window &) {});
}
