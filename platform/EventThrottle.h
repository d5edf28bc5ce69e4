#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// A long command (a run, a folder walk) lets events through at every point it names,
// but not more than once a millisecond of its own work: a page with thousands of hits
// or a tree of thousands of files would otherwise spend more time asking the window
// system for nothing than on its work. A click waits at most that long. The interval
// starts when a pass ends, so a slow pass (a picture drawn, a question answered) is
// never followed at once by the next one.
class EventThrottle
{
public:
    bool isDue() const { return !m_lastPass.isValid() || m_lastPass.nsecsElapsed() >= kIntervalNs; }
    void letThrough()
    {
        QCoreApplication::processEvents();
        m_lastPass.start();
    }
    // The next point lets events through, whenever it comes.
    void passAtNextPoint() { m_lastPass.invalidate(); }

private:
    static constexpr qint64 kIntervalNs = 1000000;
    QElapsedTimer m_lastPass;
};
