/*
 * Splits the pattern line into rules once, in the constructor; each query then tries them in order
 * until one matches.
 */
#include "gather/ExcludeRules.h"

#include "gather/PathGlob.h"

ExcludeRules::ExcludeRules(const QString &patterns)
{
    const QStringList parts = patterns.split(QLatin1Char(';'));
    for (QString part : parts) {
        part = part.trimmed();
        Rule rule;
        if (part.endsWith(QLatin1Char('/'))) {
            rule.foldersOnly = true;
            part.chop(1);
        }
        // "/build/" ends up as the glob "build", for folders only and held against the whole
        // relative path, not the bare name.
        if (part.startsWith(QLatin1Char('/'))) {
            rule.wholePath = true;
            part.remove(0, 1);
        }
        // A lone "/" is empty by now, its only character chopped above.
        if (part.isEmpty())
            continue;
        rule.wholePath = rule.wholePath || part.contains(QLatin1Char('/'));
        rule.glob = part;
        m_rules.append(rule);
    }
}

bool ExcludeRules::excludes(const QString &relativePath, bool isFolder) const
{
    const QStringView name = QStringView(relativePath).sliced(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    for (const Rule &rule : m_rules) {
        if (rule.foldersOnly && !isFolder)
            continue;
        if (pathGlobMatches(rule.glob, rule.wholePath ? QStringView(relativePath) : name))
            return true;
    }
    return false;
}
