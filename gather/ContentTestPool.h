#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <future>

// The filtered scan's content tests, run ahead on worker threads while the walk keeps
// its own order: the walk starts the tests of a folder's files together and then asks
// for the answers one by one, each waiting only for its own test. The answers are
// those of fileContainsText.
class ContentTestPool
{
public:
    ContentTestPool(const QString &filterText, int compareMode);
    // Waits for the tests still running: they hold nothing of the caller's.
    ~ContentTestPool();
    ContentTestPool(const ContentTestPool &) = delete;
    ContentTestPool &operator=(const ContentTestPool &) = delete;

    // Starts the tests of these files, unless started already.
    void start(const QStringList &paths);
    bool isStarted(const QString &path) const { return m_started.contains(path); }
    // The answer for one file (its test started now if it was not), once.
    bool passes(const QString &path);

private:
    const QString m_filterText;
    const int m_compareMode;
    QThreadPool m_pool;
    QHash<QString, std::shared_future<bool>> m_started;
};
