/*
 * Decides whether .gitignore rules leave a path out during a folder walk. Each file's text is
 * parsed into a list of rules, and a stack holds one such list per folder, outermost first. A walk
 * calls begin with its start folder, then enter and leave in pairs around each folder, the start
 * included. ignores asks the levels from the innermost outwards, and the first one with a verdict
 * decides.
 */
#include "gather/GitIgnore.h"

#include "gather/PathGlob.h"
#include "storage/FileNames.h"
#include "storage/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// git reads no bigger ignore file either; a huge one is no list of patterns.
constexpr qint64 kMaxIgnoreFileBytes = 100 * 1024 * 1024;

// Drops trailing blanks, keeping one that a backslash quotes.
void chopTrailingBlanks(QString &line)
{
    while (line.endsWith(QLatin1Char(' '))) {
        qsizetype backslashes = 0;
        for (qsizetype i = line.size() - 2; i >= 0 && line.at(i) == QLatin1Char('\\'); --i)
            ++backslashes;
        if (backslashes % 2 == 1)
            return;
        line.chop(1);
    }
}

// Needs a path for which liesBelow holds: "/a" and "/a/b" give "b".
QString relativeTo(const QString &folder, const QString &path)
{
    if (folder == QLatin1String("/"))
        return path.mid(1);
    return path.mid(folder.size() + 1);
}

bool liesBelow(const QString &folder, const QString &path)
{
    if (folder == QLatin1String("/"))
        return path.size() > 1 && path.startsWith(QLatin1Char('/'));
    // The slash test keeps "/a/bc" from counting as below "/a/b".
    return path.size() > folder.size() + 1 && path.startsWith(folder) && path.at(folder.size()) == QLatin1Char('/');
}
} // namespace

GitIgnoreRules GitIgnoreRules::parse(const QByteArray &content)
{
    GitIgnoreRules rules;
    const QList<QByteArray> lines = content.split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        chopTrailingBlanks(line);
        Rule rule;
        if (line.startsWith(QLatin1Char('!'))) {
            rule.negated = true;
            line.remove(0, 1);
        }
        if (line.endsWith(QLatin1Char('/'))) {
            rule.foldersOnly = true;
            line.chop(1);
        }
        if (line.isEmpty())
            continue;
        // Tested between the two slash removals: "build/" stays unanchored and matches at any
        // depth, while "/build" is anchored although its glob becomes "build".
        rule.anchored = line.contains(QLatin1Char('/'));
        if (line.startsWith(QLatin1Char('/')))
            line.remove(0, 1);
        rule.glob = line;
        rules.m_rules.append(rule);
    }
    return rules;
}

// The last matching rule wins, so "!keep.log" after "*.log" takes keep.log back in. An empty
// result means no rule matched, which differs from false, a negated match that ends the search.
std::optional<bool> GitIgnoreRules::match(const QString &relativePath, bool isFolder) const
{
    const QStringView name = QStringView(relativePath).sliced(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    for (qsizetype i = m_rules.size() - 1; i >= 0; --i) {
        const Rule &rule = m_rules.at(i);
        if (rule.foldersOnly && !isFolder)
            continue;
        if (pathGlobMatches(rule.glob, rule.anchored ? QStringView(relativePath) : name))
            return !rule.negated;
    }
    return std::nullopt;
}

void GitIgnoreStack::push(const QString &folder)
{
    Level level{folder, {}};
    const QString path = QDir(folder).filePath(QStringLiteral(".gitignore"));
    // As git does, a .gitignore inside the tree is not followed through a link.
    if (!FileNames::isLink(path)) {
        const ReadResult read = readWholeFile(path, kMaxIgnoreFileBytes);
        if (read.ok())
            level.rules = GitIgnoreRules::parse(read.bytes);
    }
    // Appended even without a readable file, so that each leave removes the level of its own
    // enter.
    m_levels.append(level);
}

void GitIgnoreStack::begin(const QString &startFolder)
{
    m_levels.clear();
    // The folders above the start, up to the one that holds ".git".
    QStringList above;
    QDir dir(QDir::cleanPath(startFolder));
    const auto holdsGit = [](const QDir &d) {
        const FileNames::Kind kind = FileNames::kindOf(d.filePath(QStringLiteral(".git")));
        return kind != FileNames::Kind::Missing && kind != FileNames::Kind::Link;
    };
    bool inWorkTree = holdsGit(dir);
    while (!inWorkTree && dir.cdUp()) {
        above.prepend(dir.absolutePath());
        inWorkTree = holdsGit(dir);
    }
    // The start folder itself is not pushed here, as enter adds it: with ".git" in /w and a start
    // at /w/a/b, the levels are /w and /w/a.
    if (inWorkTree)
        for (const QString &folder : above)
            push(folder);
}

void GitIgnoreStack::enter(const QString &folder)
{
    push(QDir::cleanPath(folder));
}

void GitIgnoreStack::leave()
{
    if (!m_levels.isEmpty())
        m_levels.removeLast();
}

bool GitIgnoreStack::ignores(const QString &absolutePath, bool isFolder) const
{
    const QString path = QDir::cleanPath(absolutePath);
    // Comes before the rules, so no negated pattern can bring ".git" back.
    if (QStringView(path).sliced(path.lastIndexOf(QLatin1Char('/')) + 1) == u".git")
        return true;
    for (qsizetype i = m_levels.size() - 1; i >= 0; --i) {
        const Level &level = m_levels.at(i);
        if (level.rules.isEmpty() || !liesBelow(level.folder, path))
            continue;
        if (const std::optional<bool> verdict = level.rules.match(relativeTo(level.folder, path), isFolder))
            return *verdict;
    }
    return false;
}
