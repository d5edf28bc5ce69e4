// "Re&view Before Writing" in the main window: the run searches first, "Review Changes"
// shows the hits with their checks and what would be written, and the run writes
// exactly the hits left checked.
#include "engine/RunFixture.h"

#include "app/SearchOptions.h"
#include "engine/ReviewedPages.h"
#include "history/DiffView.h"
#include "review/HitLineDelegate.h"
#include "review/ReviewModel.h"
#include "review/frmReview.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTreeView>

#include <sys/stat.h>

using namespace RunTest;

namespace {

frmReview *asReview(QDialog *dialog)
{
    auto *review = qobject_cast<frmReview *>(dialog);
    if (!review)
        qFatal("not the review window: %s", qPrintable(dialog->objectName()));
    return review;
}

} // namespace

class TestReviewWindow : public QObject
{
    Q_OBJECT
private slots:
    void offUntilChosenAndKept();
    void writesTheHitsLeftChecked();
    void cancelWritesNothing();
    void hitStaysInSightInALongLine_data();
    void hitStaysInSightInALongLine();
    void everyControlIsNamedAndReached();
};

void TestReviewWindow::offUntilChosenAndKept()
{
    QAction *item = nullptr;
    {
        Fixture f;
        item = f.form->searchOptions->mnuReview;
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        // After the two run modes in the Mode menu.
        const QList<QAction *> items = f.form->mnuMode->actions();
        QCOMPARE(items.indexOf(item), items.indexOf(f.form->mnuReplaceMode) + 1);
        QVERIFY(!QFile::exists(AppFolder::settingsFile()));
        item->setChecked(true);
        // The first setting written makes settings.ini private, as any other does.
        struct stat saved {};
        QCOMPARE(::stat(QFile::encodeName(AppFolder::settingsFile()).constData(), &saved), 0);
        QCOMPARE(saved.st_mode & 07777, 0600u);
        // Without a review the run asks at each hit as ever: this one asks nothing.
        f.add(QStringLiteral("a.htm"), "ab");
        f.boxes(QStringLiteral("ab"), QStringLiteral("x"));
        QuestionScript s;
        s.answer(Questions::Answer::Yes).answerDialog([](QDialog *d) { asReview(d)->cmdWrite->click(); });
        s.answer(Questions::Answer::Ok);
        f.run();
        QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("x"));
        QCOMPARE(s.pending(), 0);
        QVERIFY(!s.askedTexts().contains(QStringLiteral("Form3")));

        auto second = TestSupport::makeForm1(); // a later start reads the setting
        QVERIFY(second->searchOptions->mnuReview->isChecked());
        second->searchOptions->mnuReview->setChecked(false);
    }
    Fixture fresh;
    QVERIFY(!fresh.form->searchOptions->mnuReview->isChecked());
}

void TestReviewWindow::writesTheHitsLeftChecked()
{
    Fixture f;
    f.form->searchOptions->mnuReview->setChecked(true);
    f.add(QStringLiteral("a.htm"), "ab ab\r\nab");
    f.add(QStringLiteral("b.htm"), "none");
    f.add(QStringLiteral("c.htm"), "x ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("XY"));
    QStringList counts;
    QString diffShown;
    QuestionScript s;
    s.answer(Questions::Answer::Yes).answerDialog([&](QDialog *d) {
        frmReview *review = asReview(d);
        review->show();
        QVERIFY(QTest::qWaitForWindowExposed(review));
        counts << review->lblCounts->text();
        QTreeView *tree = review->hitTree;
        ReviewModel *model = review->model();
        QCOMPARE(model->rowCount(), 2); // b.htm has no hit
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("a.htm"));
        const QModelIndex firstPage = model->index(0, 0);
        QCOMPARE(model->rowCount(firstPage), 3);
        QCOMPARE(model->index(2, ReviewModel::NameOrLine, firstPage).data().toString(), QStringLiteral("2"));
        QCOMPARE(model->index(1, ReviewModel::FolderOrText, firstPage).data().toString(),
                 QStringLiteral("ab [ab \u2192 XY]"));
        QCOMPARE(model->index(1, ReviewModel::HitsOrChange, firstPage).data().toString(),
                 QStringLiteral("ab \u2192 XY"));
        // The keyboard: into the first page's hits, the second unchecked with Space.
        tree->setFocus();
        tree->setCurrentIndex(firstPage);
        QTest::keyClick(tree, Qt::Key_Right); // opens the page
        QTest::keyClick(tree, Qt::Key_Down);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentIndex().row(), 1);
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(firstPage.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        counts << review->lblCounts->text();
        diffShown = review->diffView->toPlainText();
        // The second page unchecked as a whole, then checked again.
        const QModelIndex secondPage = model->index(1, 0);
        QVERIFY(model->setData(secondPage, Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(model->index(0, 0, secondPage).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        counts << review->lblCounts->text();
        QVERIFY(model->setData(secondPage, Qt::Checked, Qt::CheckStateRole));
        review->cmdWrite->click();
    });
    s.answer(Questions::Answer::Ok);
    f.run();
    QCOMPARE(counts, (QStringList{QStringLiteral("4 of 4 hits in 2 of 2 files"),
                                  QStringLiteral("3 of 4 hits in 2 of 2 files"),
                                  QStringLiteral("2 of 4 hits in 1 of 2 files")}));
    // The diff shows the page as it would be written: the second hit left as it is.
    QVERIFY2(diffShown.contains(QStringLiteral("XY ab")), qPrintable(diffShown));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("XY ab\r\nXY"));
    QCOMPARE(f.content(QStringLiteral("c.htm")), QByteArray("x XY"));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 3 replacements have been done!"));
    // The log has it as a run answered so: the unchecked hit skipped.
    QVERIFY(f.log().contains(LogRecords::skipped(4)));
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
}

void TestReviewWindow::hitStaysInSightInALongLine_data()
{
    QTest::addColumn<QByteArray>("page");
    const QByteArray words = "<p>Since 1987 we have served our customers near and far, ";
    QTest::newRow("hit in the middle") << words + "Old Company Ltd. " + words;
    QTest::newRow("hit at the start") << "Old Company Ltd. " + words + words;
    QTest::newRow("hit at the end") << words + words + "Old Company Ltd.";
}

// A line wider than its column is cut around the hit, never through it.
void TestReviewWindow::hitStaysInSightInALongLine()
{
    QFETCH(QByteArray, page);
    Fixture f;
    f.form->searchOptions->mnuReview->setChecked(true);
    f.add(QStringLiteral("a.htm"), page);
    f.boxes(QStringLiteral("Old Company Ltd."), QStringLiteral("New Company GmbH"));
    QStringList shown;
    QuestionScript s;
    s.answer(Questions::Answer::Yes).answerDialog([&](QDialog *d) {
        frmReview *review = asReview(d);
        review->show();
        QVERIFY(QTest::qWaitForWindowExposed(review));
        QTreeView *tree = review->hitTree;
        const QModelIndex hit = review->model()->index(0, ReviewModel::FolderOrText, review->model()->index(0, 0));
        QVERIFY(qobject_cast<HitLineDelegate *>(tree->itemDelegateForIndex(hit)));
        const QFontMetrics metrics = tree->fontMetrics();
        // Only just wider than the hit itself, and with room for some of the line.
        const int justTheHit = metrics.horizontalAdvance(QStringLiteral("\u2026[Old Company Ltd. \u2192 New Company GmbH]\u2026"));
        for (const int width : {justTheHit + 4, justTheHit + 100}) {
            const QString text = HitLineDelegate::shownText(hit, metrics, width);
            QVERIFY2(metrics.horizontalAdvance(text) <= width, qPrintable(QString::number(width) + text));
            shown << text;
        }
        review->cmdCancel->click();
    });
    f.run();
    QCOMPARE(shown.size(), 2);
    for (const QString &text : shown)
        QVERIFY2(text.contains(QStringLiteral("[Old Company Ltd. \u2192 New Company GmbH]")), qPrintable(text));
}

void TestReviewWindow::cancelWritesNothing()
{
    Fixture f;
    f.form->searchOptions->mnuReview->setChecked(true);
    f.add(QStringLiteral("a.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("XY"));
    QuestionScript s;
    s.answer(Questions::Answer::Yes).answerDialog([](QDialog *d) { asReview(d)->cmdCancel->click(); });
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("ab"));
    QCOMPARE(s.pending(), 0);
    QCOMPARE(s.askedTexts().size(), 2); // the question and the review, no closing message
    QCOMPARE(f.log(), QByteArray());
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
}

void TestReviewWindow::everyControlIsNamedAndReached()
{
    ReviewedPages pages;
    frmReview review(pages);
    review.show();
    QVERIFY(QTest::qWaitForWindowExposed(&review));
    QCOMPARE(review.windowTitle(), QStringLiteral("Review Changes"));
    QWidget *const controls[] = {review.hitTree, review.diffView, review.cmdWrite, review.cmdCancel};
    for (QWidget *control : controls) {
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
    }
    // Tab goes round them in order.
    review.hitTree->setFocus();
    for (int i = 1; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), controls[i]);
    }
    QCOMPARE(review.lblCounts->text(), QStringLiteral("0 of 0 hits in 0 of 0 files"));
}

QTEST_MAIN(TestReviewWindow)
#include "tst_reviewwindow.moc"
