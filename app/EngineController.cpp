#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "app/MainWindowRunHost.h"
#include "engine/FindReplaceRun.h"
#include "engine/RunLog.h"
#include "platform/Questions.h"

#include <QAction>
#include <QPushButton>

namespace {
// The runs of one main window; lives as long as the window.
class EngineCommands : public QObject
{
public:
    explicit EngineCommands(Form1 &form) : QObject(&form), m_host(form), m_run(m_host) {}
    FindReplaceRun &run() { return m_run; }

private:
    MainWindowRunHost m_host;
    FindReplaceRun m_run;
};

void clearLogfile(Form1 &form)
{
    if (RunLog::clear())
        Questions::tell(&form, Form1::tr("Logfile has been deleted!"));
    else
        Questions::tell(&form, Form1::tr("Logfile does not exist so can not be deleted!"));
}
} // namespace

void wireEngine(Form1 &form)
{
    auto *engine = new EngineCommands(form);
    QObject::connect(form.Command1, &QPushButton::clicked, engine, [engine] { engine->run().pressFindReplace(); });
    QObject::connect(form.cmdUndo, &QPushButton::clicked, engine, [engine] { engine->run().pressUndo(); });
    QObject::connect(form.mnuClearLogf, &QAction::triggered, engine, [&form] { clearLogfile(form); });
}
