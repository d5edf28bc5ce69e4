#include "gather/ContentTestPool.h"

#include "gather/ContentTest.h"

#include <memory>

ContentTestPool::ContentTestPool(const QString &filterText, int compareMode)
    : m_filterText(filterText), m_compareMode(compareMode)
{
    m_pool.setMaxThreadCount(QThread::idealThreadCount());
}

ContentTestPool::~ContentTestPool()
{
    m_pool.clear(); // tests not yet begun are not needed any more
    m_pool.waitForDone();
}

void ContentTestPool::start(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (m_started.contains(path))
            continue;
        auto answer = std::make_shared<std::promise<bool>>();
        m_started.insert(path, answer->get_future().share());
        m_pool.start([answer, path, filter = m_filterText, mode = m_compareMode] {
            answer->set_value(fileContainsText(path, filter, mode));
        });
    }
}

bool ContentTestPool::passes(const QString &path)
{
    if (!m_started.contains(path))
        start({path});
    const std::shared_future<bool> answer = m_started.take(path);
    return answer.get();
}
