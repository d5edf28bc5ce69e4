#pragma once

#include <QString>
#include <QStringList>

// The folders and files a scan leaves out, from one line of patterns separated by ';'.
// A pattern without '/' is matched against the name of each folder and file at any
// depth ("node_modules", "*.min.js"); a pattern with a '/' against the path below the
// scanned folder ("docs/old", "build/**/*.html"; a leading '/' changes nothing). A
// pattern ending in '/' leaves out folders only. Globs as PathGlob matches them;
// letter case counts, as it does in the names on disk. Blanks around a pattern and
// empty patterns are ignored.
class ExcludeRules
{
public:
    static QString defaultPatterns() { return QStringLiteral(".git;.svn;.hg;node_modules;*.min.js"); }

    ExcludeRules() = default;
    explicit ExcludeRules(const QString &patterns);

    bool isEmpty() const { return m_rules.isEmpty(); }
    // relativePath: below the scanned folder, '/' between names, no '/' at either end.
    bool excludes(const QString &relativePath, bool isFolder) const;

private:
    struct Rule
    {
        QString glob;
        bool wholePath = false;
        bool foldersOnly = false;
    };
    QList<Rule> m_rules;
};
