// Our own pages go to the desktop's web browser, never to the handler of HTML files.

#include "platform/AppFolder.h"
#include "platform/DesktopShell.h"
#include "platform/Help.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A program in the fake desktop's PATH that writes its name and arguments, one a line,
// to the file $VX_RECORD.
void writeRecorder(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes to a .part file and then renames it, so the record appears complete or not
    // at all, and a test waiting for it never reads half of it. The program's own file name comes
    // first, which tells the three copies apart.
    file.write("#!/bin/sh\n"
               "printf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"$VX_RECORD.part\" && mv \"$VX_RECORD.part\" \"$VX_RECORD\"\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class TestWebBrowser : public QObject
{
    Q_OBJECT
private slots:
    void execCommand_data();
    void execCommand();
    void pageGoesToTheBrowser_data();
    void pageGoesToTheBrowser();
};

void TestWebBrowser::execCommand_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QUrl>("page");
    QTest::addColumn<QStringList>("command");
    // The address has a space and a fragment, because the two forms a browser can be given treat
    // them differently: the URL keeps the fragment and writes the space as %20.
    const QUrl help = QUrl(QStringLiteral("file:///home/a b/vx.html#topic-7"));
    const QString helpUrl = QStringLiteral("file:///home/a%20b/vx.html#topic-7");
    QTest::newRow("address") << "/usr/lib/firefox-esr/firefox-esr %u" << help
                             << QStringList{"/usr/lib/firefox-esr/firefox-esr", helpUrl};
    // The code %i disappears as a whole argument, while %c is cut out of the middle of one and
    // leaves "--class=".
    QTest::newRow("addresses, other codes dropped")
        << "chromium %i --class=%c %U" << help << QStringList{"chromium", "--class=", helpUrl};
    // A path has no place for a fragment, so "#topic-7" is lost and the space stays as it is.
    QTest::newRow("local path") << "browser --new-tab %F" << help << QStringList{"browser", "--new-tab", "/home/a b/vx.html"};
    // Without a code for the page the address is added at the end, or the browser would start
    // without it.
    QTest::newRow("no place for the page") << "browser" << help << QStringList{"browser", helpUrl};
    // Two layers are undone: the entry file's own escape turns each double backslash into one, and
    // the quoting then turns backslash and quote into a quote. The %% becomes a single percent
    // sign.
    QTest::newRow("quoted program, escapes")
        << R"("/opt/My Browser/run" "--title=say \\"100%%\\"" %u)" << help
        << QStringList{"/opt/My Browser/run", R"(--title=say "100%")", helpUrl};
    QTest::newRow("no program") << "" << help << QStringList{};
}

void TestWebBrowser::execCommand()
{
    QFETCH(QString, exec);
    QFETCH(QUrl, page);
    QFETCH(QStringList, command);
    QCOMPARE(WebBrowser::execCommand(exec, page), command);
}

void TestWebBrowser::pageGoesToTheBrowser_data()
{
    // What xdg-mime answers for web addresses, and the name of the program that should then have
    // been started.
    QTest::addColumn<QByteArray>("httpsHandler");
    QTest::addColumn<QString>("started");
    // The desktop's HTML handler is this program; its web browser is another.
    QTest::newRow("the https handler") << QByteArray("browser.desktop") << "browser";
    QTest::newRow("ours as https handler: Debian's browser")
        << QByteArray("net.valdrix.Valdrix.desktop") << "x-www-browser";
    QTest::newRow("no https handler: Debian's browser") << QByteArray() << "x-www-browser";
}

// A fake desktop: xdg-mime names this program for HTML and `httpsHandler` for web
// addresses; xdg-open, the browser's entry and x-www-browser record what they are given.
void TestWebBrowser::pageGoesToTheBrowser()
{
    QFETCH(QByteArray, httpsHandler);
    QFETCH(QString, started);
    QTemporaryDir desktop;
    QTemporaryDir appFolder;
    const QString bin = desktop.filePath(QStringLiteral("bin"));
    const QString applications = desktop.filePath(QStringLiteral("share/applications"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(applications));
    for (const char *program : {"browser", "x-www-browser", "xdg-open"})
        writeRecorder(bin + QLatin1Char('/') + QLatin1String(program));
    // xdg-mime is called as "query default" and a type, so the type is the third argument. An
    // empty handler prints a blank line, as if none were set.
    writeFile(bin + QStringLiteral("/xdg-mime"), "#!/bin/sh\n"
                                                 "case \"$3\" in\n"
                                                 "  text/html) echo net.valdrix.Valdrix.desktop ;;\n"
                                                 "  x-scheme-handler/http*) echo '" + httpsHandler + "' ;;\n"
                                                 "esac\n");
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/xdg-mime"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    writeFile(applications + QStringLiteral("/browser.desktop"),
              "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + bin.toUtf8() + "/browser %u\n");
    // The program's own entry starts the xdg-open recorder, so choosing it by mistake would show
    // up in the record under that name.
    writeFile(applications + QStringLiteral("/net.valdrix.Valdrix.desktop"),
              "[Desktop Entry]\nType=Application\nName=Valdrix\nExec=" + bin.toUtf8() + "/xdg-open %F\n");
    const QString record = desktop.filePath(QStringLiteral("record"));
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    // The fake programs come first and hide the real ones. The old path stays behind them because
    // the scripts need basename and mv.
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);
    qputenv("XDG_DATA_DIRS", desktop.filePath(QStringLiteral("share")).toUtf8());
    qputenv("VX_RECORD", record.toUtf8());
    AppFolder::setOverride(appFolder.path());

    openHelp(7);

    // The browser is a separate process that openHelp() need not wait for, so the record may
    // appear a little later.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_DIRS", oldDataDirs);
    AppFolder::setOverride(QString());
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QUrl page = QUrl::fromLocalFile(appFolder.filePath(QStringLiteral("vx.html")));
    // Exactly two lines are expected: the name of the program and a single argument, the page in
    // the override folder with topic 7 as its fragment.
    QCOMPARE(lines, (QStringList{started, page.toString() + QStringLiteral("#topic-7")}));
}

QTEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
