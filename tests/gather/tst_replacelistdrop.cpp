/*
 * Sends hand-made drag events to the form's replace list and checks what ends up in it. init()
 * builds a small folder tree and sets the form browsing it for *.htm; drop() plays the enter and
 * the drop. The list fills only after the drop event has returned, so the tests wait before they
 * judge the result. QuestionScript plays the user and has to exist before a drop that may ask.
 */
#include "BrowserFixture.h"

#include "gather/ReplaceList.h"
#include "platform/Questions.h"

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

using namespace BrowserFixture;
using Questions::Answer;

// Drops on the replace list, sent as a window system would send them to its viewport.
class TestReplaceListDrop : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filesAndFoldersInDropOrder();
    void duplicateFileAsksFirst_data();
    void duplicateFileAsksFirst();
    void dropWithoutLocalFilesIsRefused();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<Form1> m_form;
    QString path(const QString &name) const { return m_tree->filePath(name); }
    // Enters, moves and drops; true when the list took the drop.
    bool drop(const QList<QUrl> &urls);
};

void TestReplaceListDrop::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(path(QStringLiteral("site/sub"))));
    for (const char *name : {"a.htm", "b.htm", "site/s1.htm", "site/s2.txt", "site/sub/s3.htm"})
        QVERIFY(makeFile(path(QString::fromLatin1(name))));
    m_form = TestSupport::makeForm1();
    m_form->Text4->setText(QStringLiteral("*.htm"));
    m_form->Dir1->setPath(m_tree->path());
}

void TestReplaceListDrop::cleanup()
{
    // Taken down in the reverse of init()'s order: the form goes while the folders it browses and
    // the FreshProgram it was made under still exist.
    m_form.reset();
    m_tree.reset();
    m_program.reset();
}

bool TestReplaceListDrop::drop(const QList<QUrl> &urls)
{
    QWidget *target = m_form->List1->viewport();
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt hands a drop only to a widget that accepted the enter, so a refusal ends the attempt
    // here.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // Copy and move are both offered, and the list has to settle on copy; a move would tell the
    // source it may remove its files.
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

void TestReplaceListDrop::filesAndFoldersInDropOrder()
{
    QuestionScript script;
    m_form->List1->addItem(path("a.htm")); // kept: a folder's drop does not ask about the list
    QVERIFY(drop({QUrl::fromLocalFile(path("b.htm")), QUrl(QStringLiteral("https://example.org/x.htm")),
                  QUrl::fromLocalFile(path("site")), QUrl::fromLocalFile(path("gone.htm"))}));
    // The adding waits for the drop to end.
    QCOMPARE(m_form->List1->count(), 1);
    // The folder is walked with the *.htm pattern, subfolder first, so s3.htm comes before s1.htm
    // and s2.txt is left out. The web link and the missing gone.htm add nothing.
    const QStringList expected{path("a.htm"), path("b.htm"), path("site/sub/s3.htm"), path("site/s1.htm")};
    QTRY_COMPARE_WITH_TIMEOUT(itemTexts(m_form->List1), expected, 20000);
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(m_form->Label4[1]->text(), QStringLiteral("# Files in replace list: 4"));
    QCOMPARE(m_form->Dir1->path(), path("site"));
}

void TestReplaceListDrop::duplicateFileAsksFirst_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Yes adds it again and goes on") << Answer::Yes << QStringList{"a.htm", "a.htm", "b.htm"};
    // b.htm is no duplicate, yet it is absent too: No gives up the rest of the drop, not just the
    // one file.
    QTest::newRow("No ends the drop") << Answer::No << QStringList{"a.htm"};
}

void TestReplaceListDrop::duplicateFileAsksFirst()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, expected);
    QStringList expectedEntries;
    for (const QString &name : expected)
        expectedEntries << path(name);
    m_form->List1->addItem(path("a.htm"));
    QuestionScript script;
    script.answer(answer);
    QVERIFY(drop({QUrl::fromLocalFile(path("a.htm")), QUrl::fromLocalFile(path("b.htm"))}));
    QTRY_COMPARE_WITH_TIMEOUT(script.asked().size(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(itemTexts(m_form->List1), expectedEntries, 20000);
    QCOMPARE(script.asked().first().text, QStringLiteral("File already on the Extended List. Add it anyway?"));
    QCOMPARE(script.asked().first().title, QStringLiteral("Add File..."));
}

void TestReplaceListDrop::dropWithoutLocalFilesIsRefused()
{
    QVERIFY(!drop({QUrl(QStringLiteral("https://example.org/page.htm"))}));
    QVERIFY(!drop({}));
    // Gives the event loop time, so that a late adding would show in the count.
    QTest::qWait(50);
    QCOMPARE(m_form->List1->count(), 0);
}

QTEST_MAIN(TestReplaceListDrop)
#include "tst_replacelistdrop.moc"
