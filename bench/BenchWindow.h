#pragma once

// What the window drivers share: the platform (offscreen unless the caller names one,
// as the real-display figures do with xcb under Xvfb) and a window really on screen.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

// Before the QApplication: offscreen unless QT_QPA_PLATFORM names a platform.
inline void chooseBenchPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Shows the window and, on a real display, waits (at most ten seconds) until it is
// exposed and its first frame painted, so that the run pays for every frame after it.
inline void showAndPaint(QWidget &window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (window.windowHandle() && !window.windowHandle()->isExposed() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window.repaint();
    QCoreApplication::processEvents();
}
