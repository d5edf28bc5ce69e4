// Drives a whole find/replace run through the real main window (offscreen unless
// QT_QPA_PLATFORM says otherwise) over every file under a folder that matches a mask:
// Yes at the question, Always Change at the first hit. Prints the run's wall time and
// the process's peak resident memory.
//
//   vx-run-bench DIR [--mask '*.htm'] [--ignore-case] [--log] [--regex] [--find T] [--replace T]

#include "app/Form1.h"
#include "app/SearchOptions.h"
#include "bench/BenchWindow.h"
#include "engine/RunLog.h"
#include "platform/AppFolder.h"
#include "platform/Questions.h"
#include "session/ProgramState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {
// Measurement aid (VX_BENCH_PAINTS): how many frames the window drew during the run
// and how often each widget was painted in them, to tell which control the real
// display spends its frames on.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            ++m_counts[QStringLiteral("frames ") + watched->objectName()];
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QObject *named = watched;
            while (named && named->objectName().isEmpty())
                named = named->parent();
            ++m_counts[QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ')
                       + (named ? named->objectName() : QString())];
        }
        return false;
    }
    void print() const
    {
        for (const auto &[name, count] : m_counts)
            std::fprintf(stderr, "paints %6d %s\n", count, qPrintable(name));
    }

private:
    std::map<QString, int> m_counts;
};

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
} // namespace

int main(int argc, char *argv[])
{
    chooseBenchPlatform();
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: vx-run-bench DIR [--mask M] [--ignore-case] [--log] [--regex] [--find T] [--replace T]\n");
        return 2;
    }
    const QString tree = args.takeFirst();
    QString mask = QStringLiteral("*.htm");
    QString find = QStringLiteral("needle");
    QString replace = QStringLiteral("pin");
    bool ignoreCase = false;
    bool log = false;
    bool regex = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--mask") && !args.isEmpty())
            mask = args.takeFirst();
        else if (a == QLatin1String("--find") && !args.isEmpty())
            find = args.takeFirst();
        else if (a == QLatin1String("--replace") && !args.isEmpty())
            replace = args.takeFirst();
        else if (a == QLatin1String("--ignore-case"))
            ignoreCase = true;
        else if (a == QLatin1String("--log"))
            log = true;
        else if (a == QLatin1String("--regex"))
            regex = true;
    }

    QTemporaryDir appFolder;
    AppFolder::setOverride(appFolder.path());
    Form1 form;
    showAndPaint(form);
    QStringList files;
    QDirIterator it(tree, {mask}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    form.List1->addItems(files);
    form.ShowListCount();
    form.Text2->setPlainText(find);
    form.Text3->setPlainText(replace);
    form.Check1->setChecked(!ignoreCase);
    if (form.mnuLog->isChecked() != log)
        form.mnuLog->trigger();
    form.searchOptions->item(&RunSearchOptions::regex)->setChecked(regex);
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("VX_BENCH_NO_PREVIEW")) // measurement aid: the preview stays quiet
        programState().scans.scanBusy = true;

    QuestionScript script;
    script.answer(Questions::Answer::Yes).answerDialog([](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("Command1(2)"))->click();
    });
    PaintCounter paints;
    if (qEnvironmentVariableIsSet("VX_BENCH_PAINTS"))
        app.installEventFilter(&paints);
    QElapsedTimer timer;
    timer.start();
    form.Command1->click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    app.removeEventFilter(&paints);
    paints.print();
    const QStringList asked = script.askedTexts();
    std::printf("files=%lld seconds=%.4f rss_kb=%lld message=%s\n", qlonglong(files.size()), seconds,
                peakResidentKb(), qPrintable(asked.isEmpty() ? QString() : asked.last()));
    if (QFile::exists(RunLog::path()))
        std::printf("log_bytes=%lld\n", qlonglong(QFile(RunLog::path()).size()));
    AppFolder::setOverride(QString());
    return 0;
}
