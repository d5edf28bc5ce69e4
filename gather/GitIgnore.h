#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The rules of one .gitignore file, read as git reads them: '#' starts a comment, a
// trailing blank is dropped unless a backslash quotes it, '!' re-includes, a trailing
// '/' matches folders only, a pattern with a '/' before its end is anchored to the
// file's folder (a leading '/' too), any other is matched against the name at every
// depth below it. Of several matching lines the last one counts.
class GitIgnoreRules
{
public:
    static GitIgnoreRules parse(const QByteArray &content);

    bool isEmpty() const { return m_rules.isEmpty(); }
    // relativePath: below the file's folder. Nothing when no line matches; true when
    // the last matching line ignores the path, false when it re-includes it.
    std::optional<bool> match(const QString &relativePath, bool isFolder) const;

private:
    struct Rule
    {
        QString glob;
        bool negated = false;
        bool foldersOnly = false;
        bool anchored = false;
    };
    QList<Rule> m_rules;
};

// The .gitignore files in force while a walk goes down a tree: the ones of the folders
// above the walk's start up to the top of its git work tree (if it lies in one), then
// each folder's own, read as the walk enters it. A deeper file's rules come before a
// higher one's, as in git. Git's own folder ".git" is always left out. The repository's
// info/exclude and the user's global excludes file are not read.
class GitIgnoreStack
{
public:
    void begin(const QString &startFolder);
    void enter(const QString &folder);
    void leave();

    // absolutePath lies below the walk's start.
    bool ignores(const QString &absolutePath, bool isFolder) const;

private:
    struct Level
    {
        QString folder;
        GitIgnoreRules rules;
    };
    void push(const QString &folder);
    QList<Level> m_levels;
};
