/*
 * Decides, for one walk, which folders are entered and which files are taken. The walk must pair
 * enter() with leave(), since the .gitignore levels in m_ignores follow its position in the tree.
 */
#include "gather/WalkFilter.h"

#include "document/BinaryContent.h"

#include <QDir>

WalkFilter::WalkFilter(const WalkOptions &options, const QString &startFolder)
    : m_exclude(options.excludePatterns), m_gitIgnore(options.gitIgnore), m_skipBinary(options.skipBinary),
      m_fileFilters(options.fileFilters), m_start(QDir::cleanPath(startFolder))
{
    if (m_gitIgnore)
        m_ignores.begin(m_start);
}

QString WalkFilter::relative(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    // A root start already ends in "/"; adding another would match no cleaned path.
    if (m_start == QLatin1String("/"))
        return clean.mid(1);
    // With start "/a/b", "/a/b/c.txt" gives "c.txt", while "/a/bc" stays whole because the slash
    // is compared too.
    return clean.startsWith(m_start + QLatin1Char('/')) ? clean.mid(m_start.size() + 1) : clean;
}

bool WalkFilter::entersFolder(const QString &folder) const
{
    if (m_exclude.excludes(relative(folder), true))
        return false;
    return !(m_gitIgnore && m_ignores.ignores(folder, true));
}

void WalkFilter::enter(const QString &folder)
{
    if (m_gitIgnore)
        m_ignores.enter(folder);
}

void WalkFilter::leave()
{
    if (m_gitIgnore)
        m_ignores.leave();
}

bool WalkFilter::takesFile(const QString &file) const
{
    if (m_exclude.excludes(relative(file), false))
        return false;
    if (m_gitIgnore && m_ignores.ignores(file, false))
        return false;
    if (!m_fileFilters.takes(file))
        return false;
    // judgeFile runs only with skipBinary set and after every other test has passed.
    return !(m_skipBinary && judgeFile(file).binary);
}
