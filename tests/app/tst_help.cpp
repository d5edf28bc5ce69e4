/*
 * Checks that opening the help writes the help page when it is missing and passes its address,
 * with the topic as fragment, to the desktop. A recording opener takes the place of the desktop's
 * own, so no viewer starts and the tests can read what would have been opened. init() and
 * cleanup() run around each test and each data row, giving each one a new program state and an
 * empty record.
 */
#include "TestSupport.h"

#include "platform/DesktopShell.h"
#include "platform/Help.h"
#include "platform/Questions.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensHelpFileAtTopic_data();
    void opensHelpFileAtTopic();
    void missingHelpFileIsWrittenExistingOneKept();
    void helpMenuOpensFirstPage();
    void failuresStaySilent();
    void linkAtHelpFileIsNotFollowed();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    QList<QUrl> m_opened;
    // What the recording opener reports back; false plays a desktop that refuses to open the
    // address.
    bool m_openerSucceeds = true;
};

void TestHelp::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_opened.clear();
    m_openerSucceeds = true;
    DesktopShell::setOpener([this](const QUrl &url) {
        m_opened << url;
        return m_openerSucceeds;
    });
}

void TestHelp::cleanup()
{
    // The opener captured this object, so it is taken out again before the test's state goes.
    DesktopShell::setOpener({});
    m_program.reset();
}

void TestHelp::opensHelpFileAtTopic_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("first page") << 0 << QString();
    QTest::newRow("text search") << 7 << "topic-7";
    QTest::newRow("templates") << 8 << "topic-8";
}

void TestHelp::opensHelpFileAtTopic()
{
    QFETCH(int, topic);
    QFETCH(QString, fragment);
    openHelp(topic);
    QCOMPARE(m_opened.size(), 1); // the viewer is started once
    const QUrl url = m_opened.first();
    QCOMPARE(url.toLocalFile(), AppFolder::scratchFile("vx.html"));
    QCOMPARE(url.fragment(), fragment);
    // The fragment is of use only if the page has an element with that id, so the written file is
    // searched for it.
    const QByteArray help = TestSupport::readAll(url.toLocalFile());
    if (!fragment.isEmpty())
        QVERIFY(help.contains("id=\"" + fragment.toLatin1() + "\""));
}

void TestHelp::missingHelpFileIsWrittenExistingOneKept()
{
    const QString path = AppFolder::scratchFile("vx.html");
    QVERIFY(!QFile::exists(path));
    openHelp(0);
    const QByteArray written = TestSupport::readAll(path);
    QVERIFY(written.startsWith("<!DOCTYPE html>"));
    QVERIFY(written.contains("Valdrix Help"));
    QVERIFY(written.contains("id=\"topic-7\""));
    QVERIFY(written.contains("id=\"topic-8\""));

    // With a file already in place, openHelp() must show it and leave its content alone.
    QVERIFY(TestSupport::writeAll(path, "<p>the user's own help</p>"));
    openHelp(8);
    QCOMPARE(TestSupport::readAll(path), QByteArray("<p>the user's own help</p>"));
    QCOMPARE(m_opened.size(), 2);
}

void TestHelp::helpMenuOpensFirstPage()
{
    auto form = TestSupport::makeForm1();
    QCOMPARE(form->mnuHelp->text(), QStringLiteral("&Help"));
    QVERIFY(form->mnuHelp->menu() == nullptr); // the title itself is the command
    form->mnuHelp->trigger();
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(!m_opened.first().hasFragment());
}

void TestHelp::failuresStaySilent()
{
    QuestionScript script;
    // The shell refuses.
    m_openerSucceeds = false;
    openHelp(7);
    QCOMPARE(m_opened.size(), 1);
    // The help file cannot be written: a file stands where the folder should be.
    const QString blocked = m_program->appFolder.filePath("not-a-folder");
    QVERIFY(TestSupport::writeAll(blocked, "x"));
    // From here on the application folder is a plain file, so nothing can be created inside it.
    AppFolder::setOverride(blocked);
    openHelp(0);
    // The one entry is the refused call from above; without a help file the opener is not called
    // again.
    QCOMPARE(m_opened.size(), 1); // nothing to open
    QCOMPARE(script.asked().size(), 0);
}

// A link planted at the help file neither gets the help written through it nor is shown.
void TestHelp::linkAtHelpFileIsNotFollowed()
{
    QTemporaryDir outside;
    const QString target = outside.filePath("elsewhere.html");
    // The target does not exist yet. An existence check that follows links reports such a link as
    // missing, and a plain write would then create the target.
    QVERIFY(QFile::link(target, AppFolder::scratchFile("vx.html")));
    openHelp(0);
    QVERIFY(!QFileInfo::exists(target));
    // Now the link leads to a real file, which must be neither overwritten nor opened.
    QVERIFY(TestSupport::writeAll(target, "<p>not ours</p>"));
    openHelp(0);
    QCOMPARE(TestSupport::readAll(target), QByteArray("<p>not ours</p>"));
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
