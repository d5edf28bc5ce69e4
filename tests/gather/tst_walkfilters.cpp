// What a folder walk leaves out: globs, the exclusion line, and .gitignore files read
// as git reads them, checked against git itself on a fixture tree.
#include "gather/ExcludeRules.h"
#include "gather/GitIgnore.h"
#include "gather/PathGlob.h"
#include "gather/WalkFilter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Creates the parent folders first, so fixture paths may be listed in any order. A failed open or
// a short write gives false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The files a walk over `root` takes, relative and sorted; folders it may not enter
// are not entered.
void walk(WalkFilter &filter, const QString &root, const QString &folder, QStringList &taken)
{
    // enter() and leave() bracket each folder, so that the rules found in it hold for everything
    // below it and end with it. The root is entered like any other folder.
    filter.enter(folder);
    // QDir::Hidden is needed because names that start with a dot are hidden on Unix: without it
    // the .gitignore files would be missing from the result. It also lists .git, which the filter
    // itself has to refuse.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A refused folder is not opened at all, so no rule can bring back a file inside it.
            // That is why out/keep.htm stays out in spite of its own negated line.
            if (filter.entersFolder(entry.filePath()))
                walk(filter, root, entry.filePath(), taken);
        } else if (filter.takesFile(entry.filePath())) {
            taken << QDir(root).relativeFilePath(entry.filePath());
        }
    }
    filter.leave();
}

// The walk meets files and folders mixed by name, so the result is sorted once more. The expected
// lists and git's output are in the same plain string order, which makes a direct comparison
// possible.
QStringList walked(const WalkOptions &options, const QString &root)
{
    WalkFilter filter(options, root);
    QStringList taken;
    walk(filter, root, root, taken);
    taken.sort();
    return taken;
}

// Runs git in `folder` with no user or system configuration; nothing when git is missing.
std::optional<QByteArray> runGit(const QString &folder, const QStringList &arguments)
{
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    if (git.isEmpty())
        return std::nullopt;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables point into the fixture so that a global ignore file of whoever runs the test
    // cannot change what git lists.
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(git, arguments);
    // Also false when git could not be started, not only after the 30 seconds.
    if (!process.waitForFinished(30000)) {
        // The process is killed and waited for, so that it is not still running when the QProcess
        // object is destroyed.
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    // A crash or a non-zero exit code gives the same empty result as a missing git; callers cannot
    // tell them apart.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The last matching line wins, so keep.log survives *.log. A slash at the start or in the middle
// ties a pattern to this folder: build/out.htm and lib/x.js go, while src/build/x.htm and
// src/lib/x.js stay. The backslash makes # part of a name instead of a comment, and the blanks and
// the CR after spaced.htm do not count.
const char kTopIgnore[] = "# a comment, and a blank line\n"
                          "\n"
                          "*.log\n"
                          "!keep.log\n"
                          "/build/\n"
                          "temp/\n"
                          "docs/**/draft.htm\n"
                          "**/cache\n"
                          "\\#hash.htm\n"
                          "a?c.htm\n"
                          "[xy]z.htm\n"
                          "lib/*.js\n"
                          "spaced.htm   \r\n"
                          "out/\n"
                          "!out/keep.htm\n";
// Rules of a deeper folder override those above: *.log from the top would drop sub/debug.log, and
// the first line here keeps it. The other two reach down as well, so sub/deep/b.htm goes and
// sub/deep/keep.htm stays.
const char kSubIgnore[] = "!debug.log\n*.htm\n!keep.htm\n";
const char kNegIgnore[] = "*\n!*/\n!*.txt\n";

// Many entries come in pairs, one that a rule takes and a near miss that it must not: xz.htm and
// qz.htm for [xy]z.htm, or temp at the top and below src for a pattern that holds at both depths.
const char *const kFixtureFiles[] = {
    "a.htm", "debug.log", "keep.log", "build/out.htm", "src/build/x.htm", "temp/t.htm",
    "src/temp/t.htm", "docs/draft.htm", "docs/a/b/draft.htm", "docs/a/final.htm", "x/cache/c.htm",
    "cache", "#hash.htm", "abc.htm", "xz.htm", "qz.htm", "lib/x.js", "src/lib/x.js", "spaced.htm",
    "out/keep.htm", "sub/debug.log", "sub/a.htm", "sub/keep.htm", "sub/deep/b.htm",
    "sub/deep/keep.htm", "neg/a.htm", "neg/b.txt", "neg/d/c.txt", "neg/d/e.htm",
};

// What git keeps of the fixture (git ls-files --others --exclude-standard).
const QStringList kKept = {
    QStringLiteral(".gitignore"),
    QStringLiteral("a.htm"),
    QStringLiteral("docs/a/final.htm"),
    QStringLiteral("keep.log"),
    QStringLiteral("neg/b.txt"),
    QStringLiteral("neg/d/c.txt"),
    QStringLiteral("qz.htm"),
    QStringLiteral("src/build/x.htm"),
    QStringLiteral("src/lib/x.js"),
    QStringLiteral("sub/.gitignore"),
    QStringLiteral("sub/debug.log"),
    QStringLiteral("sub/deep/keep.htm"),
    QStringLiteral("sub/keep.htm"),
};
} // namespace

class TestWalkFilters : public QObject
{
    Q_OBJECT
private slots:
    void globs_data();
    void globs();
    void exclusions_data();
    void exclusions();
    void gitIgnoreAsGitReadsIt();
    void gitIgnoreAboveTheStartFolder();
    void everythingOffLeavesNothingOut();
};

// Each row is a glob, a path and whether the glob covers the whole path. Single wildcards stop at
// a slash; only a double star that stands as a full path part crosses folders.
void TestWalkFilters::globs_data()
{
    QTest::addColumn<QString>("glob");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("matches");
    QTest::newRow("star in a name") << "*.htm" << "index.htm" << true;
    QTest::newRow("star stops at slash") << "*.htm" << "a/index.htm" << false;
    QTest::newRow("question mark") << "?.htm" << "a.htm" << true;
    QTest::newRow("question mark not slash") << "a?b" << "a/b" << false;
    QTest::newRow("class") << "[a-c]x" << "bx" << true;
    QTest::newRow("negated class") << "[!a-c]x" << "bx" << false;
    QTest::newRow("caret class") << "[^a-c]x" << "dx" << true;
    QTest::newRow("named class") << "[[:digit:]]x" << "7x" << true;
    // A closing bracket right after the opening one is a member of the class and does not end it.
    QTest::newRow("bracket first in class") << "[]]" << "]" << true;
    QTest::newRow("unclosed class is literal") << "a[b" << "a[b" << true;
    QTest::newRow("escape") << "\\*x" << "*x" << true;
    QTest::newRow("escape is literal") << "\\*x" << "ax" << false;
    QTest::newRow("double star zero folders") << "a/**/b" << "a/b" << true;
    QTest::newRow("double star many folders") << "a/**/b" << "a/x/y/b" << true;
    QTest::newRow("leading double star") << "**/b" << "x/y/b" << true;
    QTest::newRow("trailing double star") << "a/**" << "a/x/y" << true;
    // The trailing form needs something below the folder: a/x/y matches and a alone does not.
    QTest::newRow("trailing double star not itself") << "a/**" << "a" << false;
    // Between letters the two stars are no full path part, so they act like one and stop at the
    // slash.
    QTest::newRow("double star inside a name") << "a**b" << "a/b" << false;
    QTest::newRow("case counts") << "*.HTM" << "a.htm" << false;
}

void TestWalkFilters::globs()
{
    QFETCH(QString, glob);
    QFETCH(QString, path);
    QFETCH(bool, matches);
    QCOMPARE(pathGlobMatches(glob, path), matches);
}

// A pattern without a slash is compared with the name at any depth, one with a slash at the start
// or in the middle only from the walk's own folder. A slash at the end limits it to folders and
// does not anchor it, so cache/ still takes a/cache.
void TestWalkFilters::exclusions_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("excluded");
    // These rows depend on the built-in list: dropping .git, node_modules or the minified scripts
    // from it makes them fail.
    const QString defaults = ExcludeRules::defaultPatterns();
    QTest::newRow("default .git") << defaults << ".git" << true << true;
    QTest::newRow("default deep node_modules") << defaults << "site/js/node_modules" << true << true;
    QTest::newRow("default minified") << defaults << "js/app.min.js" << false << true;
    QTest::newRow("default keeps pages") << defaults << "js/app.js" << false << false;
    // The whole name has to match, so a name that merely ends in .git is kept.
    QTest::newRow("default keeps similar names") << defaults << "my.git" << true << false;
    QTest::newRow("path below the folder") << "docs/old" << "docs/old" << true << true;
    QTest::newRow("path is anchored") << "docs/old" << "site/docs/old" << true << false;
    QTest::newRow("leading slash") << "/old" << "old" << true << true;
    QTest::newRow("leading slash anchors") << "/old" << "docs/old" << true << false;
    QTest::newRow("double star path") << "build/**/*.htm" << "build/a/b/x.htm" << false << true;
    QTest::newRow("folders only") << "cache/" << "cache" << false << false;
    QTest::newRow("folders only folder") << "cache/" << "a/cache" << true << true;
    // The line is split at semicolons, blanks around a part are cut and empty parts dropped, which
    // leaves the single pattern tmp. An empty part must not turn into a rule that matches
    // everything.
    QTest::newRow("blanks and empty parts") << " ;  tmp ;;" << "a/tmp" << false << true;
    QTest::newRow("nothing") << "" << "a" << false << false;
}

void TestWalkFilters::exclusions()
{
    QFETCH(QString, patterns);
    QFETCH(QString, path);
    QFETCH(bool, folder);
    QFETCH(bool, excluded);
    QCOMPARE(ExcludeRules(patterns).excludes(path, folder), excluded);
}

// The walk and git are each compared with kKept. A difference in the second comparison means that
// the expected list is wrong, not the filter.
void TestWalkFilters::gitIgnoreAsGitReadsIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("repo"));
    for (const char *file : kFixtureFiles)
        QVERIFY(writeFile(QDir(root).filePath(QString::fromUtf8(file)), "x\n"));
    QVERIFY(writeFile(root + QStringLiteral("/.gitignore"), kTopIgnore));
    QVERIFY(writeFile(root + QStringLiteral("/sub/.gitignore"), kSubIgnore));
    QVERIFY(writeFile(root + QStringLiteral("/neg/.gitignore"), kNegIgnore));
    // The empty template keeps git from copying a template's info/exclude into the repository,
    // where it would add ignore rules.
    const bool haveGit = runGit(root, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("--template=")})
                             .has_value();
    // Without git an empty .git folder is enough to mark the top of the work tree for the filter.
    if (!haveGit)
        QVERIFY(QDir(root).mkpath(QStringLiteral(".git")));

    WalkOptions options;
    options.gitIgnore = true;
    // Stands before the skip so that the filter is tested on machines without git too.
    QCOMPARE(walked(options, root), kKept);

    if (!haveGit)
        QSKIP("git is needed to compare with");
    // Nothing was added to the index, so --others lists every file that is not ignored, one a line
    // and relative to the working directory.
    const std::optional<QByteArray> listed =
        runGit(root, {QStringLiteral("ls-files"), QStringLiteral("--others"), QStringLiteral("--exclude-standard")});
    QVERIFY(listed);
    QStringList gitKept = QString::fromUtf8(*listed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    gitKept.sort();
    QCOMPARE(gitKept, kKept);
}

// A walk that starts inside a work tree obeys the .gitignore files above it, with
// their paths counted from their own folders.
void TestWalkFilters::gitIgnoreAboveTheStartFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("repo"));
    QVERIFY(QDir(root).mkpath(QStringLiteral(".git")));
    // The second pattern is counted from repo, although the walk starts one folder lower and
    // reports the same file as gen/g.htm.
    QVERIFY(writeFile(root + QStringLiteral("/.gitignore"), "*.bak\n/site/gen/\n"));
    QVERIFY(writeFile(root + QStringLiteral("/site/a.htm"), "x"));
    QVERIFY(writeFile(root + QStringLiteral("/site/a.bak"), "x"));
    QVERIFY(writeFile(root + QStringLiteral("/site/gen/g.htm"), "x"));
    WalkOptions options;
    options.gitIgnore = true;
    QCOMPARE(walked(options, root + QStringLiteral("/site")), QStringList{QStringLiteral("a.htm")});

    // Outside a work tree only the tree's own files count.
    QVERIFY(QDir(root).rmpath(QStringLiteral(".git")));
    // With .git gone nothing ties the start folder to repo, so the .gitignore above it is no
    // longer read and both left-out files return.
    QCOMPARE(walked(options, root + QStringLiteral("/site")),
             (QStringList{QStringLiteral("a.bak"), QStringLiteral("a.htm"), QStringLiteral("gen/g.htm")}));
}

void TestWalkFilters::everythingOffLeavesNothingOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    // This rule would hide every file, so the full list below proves that .gitignore files are not
    // read unless asked for.
    QVERIFY(writeFile(root + QStringLiteral("/.gitignore"), "*\n"));
    QVERIFY(writeFile(root + QStringLiteral("/node_modules/m.js"), "x"));
    // The length is given because the text starts with a zero byte; without it the array would be
    // empty.
    QVERIFY(writeFile(root + QStringLiteral("/bin.dat"), QByteArray("\0\1", 2)));
    const WalkOptions off;
    QVERIFY(!off.leavesOutAnything());
    const QStringList all = {QStringLiteral(".gitignore"), QStringLiteral("bin.dat"), QStringLiteral("node_modules/m.js")};
    QCOMPARE(walked(off, root), all);

    WalkOptions on;
    on.excludePatterns = ExcludeRules::defaultPatterns();
    on.skipBinary = true;
    QVERIFY(on.leavesOutAnything());
    // The folder falls to the default patterns and bin.dat to the check for binary content. The
    // .gitignore stays, as its star is still not obeyed.
    QCOMPARE(walked(on, root), QStringList{QStringLiteral(".gitignore")});
}

QTEST_GUILESS_MAIN(TestWalkFilters)
#include "tst_walkfilters.moc"
