#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup() { m_program.reset(); }
    void startsInItsInitialState();
    void modeCommands();
    void caseCommands();
    void showStatsHidesAndShowsAllFive();
    void focusTracking();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

void TestMainWindow::startsInItsInitialState()
{
    auto form = TestSupport::makeForm1();
    QCOMPARE(form->windowTitle(), QStringLiteral("Valdrix"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(0)"))->text(), QStringLiteral("Running Mode: REPLACE"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(1)"))->text(), QStringLiteral("# Files in replace list:"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(4)"))->text(), QStringLiteral("# Files scanned:"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(2)"))->text(), QStringLiteral("# Replacements made:"));
    QVERIFY(!form->cmdUndo->isEnabled());
    QVERIFY(form->mnuReplaceMode->isChecked());
    QVERIFY(!form->mnuSafeMode->isChecked());
    QVERIFY(form->mnuLog->isChecked());
    QVERIFY(form->mnuShowStats->isChecked());
    QVERIFY(!form->mnuCaseSens->isChecked());
    QVERIFY(!form->Check1->isChecked());
    QCOMPARE(appState().compareMode, qint16(0));
    QVERIFY(!appState().focusedBox.isSet());
}

void TestMainWindow::modeCommands()
{
    auto form = TestSupport::makeForm1();
    form->mnuSafeMode->trigger();
    QCOMPARE(appState().safeMode, qint16(1));
    QCOMPARE(form->Label4[0]->text(), QStringLiteral("Running Mode: SAFE"));
    QVERIFY(!form->mnuReplaceMode->isChecked());
    form->mnuSafeMode->trigger(); // chosen again: the same settings
    QVERIFY(form->mnuSafeMode->isChecked());
    QCOMPARE(appState().safeMode, qint16(1));
    form->mnuReplaceMode->trigger();
    QCOMPARE(appState().safeMode, qint16(0));
    QCOMPARE(form->Label4[0]->text(), QStringLiteral("Running Mode: REPLACE"));
    QVERIFY(!form->mnuSafeMode->isChecked());
    QVERIFY(form->mnuReplaceMode->isChecked());
    form->mnuLog->trigger();
    QVERIFY(!form->mnuLog->isChecked());
    form->mnuLog->trigger();
    QVERIFY(form->mnuLog->isChecked());
}

void TestMainWindow::caseCommands()
{
    auto form = TestSupport::makeForm1();
    form->Check1->click();
    QVERIFY(form->mnuCaseSens->isChecked());
    QCOMPARE(appState().compareMode, qint16(0));
    form->mnuCaseSens->trigger();
    QVERIFY(!form->mnuCaseSens->isChecked());
    QVERIFY(!form->Check1->isChecked());
    QCOMPARE(appState().compareMode, qint16(1));
    form->mnuCaseSens->trigger();
    QVERIFY(form->Check1->isChecked());
    QCOMPARE(appState().compareMode, qint16(0));
}

void TestMainWindow::showStatsHidesAndShowsAllFive()
{
    auto form = TestSupport::makeForm1();
    form->mnuShowStats->trigger();
    for (QLabel *label : form->Label4)
        QVERIFY(!label->isVisible());
    form->mnuShowStats->trigger();
    for (QLabel *label : form->Label4)
        QVERIFY(label->isVisible());
}

void TestMainWindow::focusTracking()
{
    auto form = TestSupport::makeForm1();
    form->activateWindow();
    form->Text3->setFocus();
    QTRY_COMPARE(qint64(appState().focusedBox), qint64(3));
    form->Text2->setFocus();
    QTRY_COMPARE(qint64(appState().focusedBox), qint64(2));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
