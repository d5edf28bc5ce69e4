// Drives the real main window (offscreen unless QT_QPA_PLATFORM says otherwise) through
// one command that fills the replace list, and reports its time.
//
//   vx-scan-bench add DIR MASK LIST_OUT            "&Add ALL"
//   vx-scan-bench text DIR MASK NEEDLE LIST_OUT    "Add all &incl text", no match case
//   vx-scan-bench selected DIR MASK LIST_OUT       "Add &Selected", every file selected
//
// Prints the seconds the command took; writes the replace list, one entry a line.

#include "app/Form1.h"
#include "bench/BenchWindow.h"
#include "gather/BrowserLists.h"
#include "gather/fileadd.h"
#include "platform/AppFolder.h"
#include "platform/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    chooseBenchPlatform();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool filtered = args.value(1) == QLatin1String("text");
    if (args.size() != (filtered ? 6 : 5)) {
        std::fprintf(stderr, "usage: vx-scan-bench add|selected DIR MASK OUT | text DIR MASK NEEDLE OUT\n");
        return 2;
    }
    QTemporaryDir appFolder;
    AppFolder::setOverride(appFolder.path());
    Form1 form;
    showAndPaint(form);
    form.Dir1->setPath(args.at(2));
    form.Text4->setText(args.at(3));
    QCoreApplication::processEvents();

    QuestionScript script;
    if (filtered) {
        const QString needle = args.at(4);
        script.answerDialog([needle](QDialog *d) {
            auto *dialog = static_cast<fileadd *>(d);
            dialog->Text1->setPlainText(needle);
            if (dialog->Check1->isChecked())
                dialog->Check1->click();
            dialog->Command1[0]->click();
        });
    }
    const bool selected = args.value(1) == QLatin1String("selected");
    if (selected)
        form.File1->selectAll();
    QElapsedTimer timer;
    timer.start();
    (filtered ? form.Command8 : selected ? form.Command3 : form.Command6)->click();
    const double seconds = timer.nsecsElapsed() / 1e9;

    QFile out(args.last());
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 0; i < form.List1->count(); ++i)
        out.write(form.List1->item(i)->text().toUtf8() + '\n');
    std::printf("%.4f\n", seconds);
    return script.unanswered() == 0 ? 0 : 1;
}
