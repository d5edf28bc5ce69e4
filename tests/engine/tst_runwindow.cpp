// What the main window shows of a run over a list longer than the list can show: the
// window is brought up to date only a few times a second while the run goes on, so
// at every question and at the end it must show the run's own state.
#include "RunFixture.h"

#include <QGroupBox>

using namespace RunTest;
using Questions::Answer;

namespace {
// The selected entry, whether the list shows it, the status fields, the frame's
// caption and whether the document box holds a page, as one line.
QString windowState(Form1 *form)
{
    QListWidget *list = form->List1;
    const QListWidgetItem *item = list->currentItem();
    const bool shown = item && list->viewport()->rect().contains(list->visualItemRect(item));
    return QStringLiteral("%1 %2 | %3 | %4 | %5 | %6")
        .arg(list->currentRow())
        .arg(shown ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(form->Label4[4]->text(), form->Label4[2]->text(), TestSupport::titleInFull(form->Frame3),
             form->Text1->document()->isEmpty() ? QStringLiteral("no page") : QStringLiteral("a page"));
}
} // namespace

class TestRunWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowShowsTheRunAtEachQuestionAndAtTheEnd();
};

// A page that cannot be read, and two hits far down the list.
void TestRunWindow::windowShowsTheRunAtEachQuestionAndAtTheEnd()
{
    Fixture f;
    constexpr int kEntries = 200;
    const QList<int> withHits{120, 180};
    QStringList paths;
    for (int i = 0; i < kEntries; ++i) {
        const QString name = QStringLiteral("p%1.htm").arg(i, 3, 10, QLatin1Char('0'));
        if (i == 1) {
            paths << f.path(name);
            f.addEntry(paths.last()); // never written
        } else {
            paths << f.add(name, withHits.contains(i) ? "a needle" : "nothing");
        }
    }
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    Form1 *form = f.form.get();
    QVERIFY(!form->List1->viewport()->rect().contains(form->List1->visualItemRect(form->List1->item(120))));
    QStringList asked;
    QuestionScript s;
    s.watch([&](const Questions::Asked &question) {
        if (question.text != kConfirmRun)
            asked << question.text + " | " + windowState(form);
    });
    // Change is asked twice at its first hit, then once at every hit, the hit already
    // counted.
    s.answer(Answer::Yes).answer(Answer::Ok).answerDialog(press(Change)).answerDialog(press(Change))
        .answerDialog(press(Change)).answer(Answer::Ok);
    const QString before = f.label(2);
    f.run();
    const auto caption = [&](int entry) { return QStringLiteral("Document text: (%1)").arg(paths.at(entry)); };
    const QString done = QStringLiteral("Code found and 2 replacements have been done!");
    QCOMPARE(asked, (QStringList{
                        QStringLiteral("Error #: 53 has occured | 1 shown | # Files scanned: 1 | ") + before + " | "
                            + caption(1) + " | no page",
                        QStringLiteral("Form3 | 120 shown | # Files scanned: 120 | ") + before + " | " + caption(120)
                            + " | a page",
                        QStringLiteral("Form3 | 120 shown | # Files scanned: 120 | # Replacements made: 1 | ")
                            + caption(120) + " | a page",
                        QStringLiteral("Form3 | 180 shown | # Files scanned: 180 | # Replacements made: 2 | ")
                            + caption(180) + " | a page",
                        done + " | 199 shown | # Files scanned: 200 | # Replacements made: 2 | " + caption(199)
                            + " | no page",
                    }));
    QCOMPARE(windowState(form), asked.last().mid(done.size() + 3));
    QCOMPARE(f.content(QStringLiteral("p180.htm")), QByteArray("a pin"));

    // After the run the list follows a new selection again at once.
    form->List1->setCurrentRow(0);
    QVERIFY(windowState(form).startsWith(QStringLiteral("0 shown")));
}

QTEST_MAIN(TestRunWindow)
#include "tst_runwindow.moc"
