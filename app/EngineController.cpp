/*
 * Connects the Find/Replace, Undo and clear-log commands to the engine. Both buttons drive the
 * same FindReplaceRun, which is built on the host that stands for the main window. Clearing the
 * log bypasses the run and reports its outcome in a message.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "app/MainWindowRunHost.h"
#include "engine/FindReplaceRun.h"
#include "engine/RunLog.h"
#include "platform/Questions.h"

#include <QAction>
#include <QPushButton>

namespace {
void clearLogfile(Form1 &form)
{
    if (RunLog::clear())
        Questions::tell(&form, Form1::tr("Logfile has been deleted!"));
    else
        Questions::tell(&form, Form1::tr("Logfile does not exist so can not be deleted!"));
}
} // namespace

// m_host has to stay declared before m_run: members are initialised in that order.
EngineController::EngineController(Form1 &form, FilePreview &preview)
    : QObject(&form), m_host(std::make_unique<MainWindowRunHost>(form, preview)),
      m_run(std::make_unique<FindReplaceRun>(*m_host))
{
    FindReplaceRun *run = m_run.get();
    connect(form.Command1, &QPushButton::clicked, this, [run] { run->pressFindReplace(); });
    connect(form.cmdUndo, &QPushButton::clicked, this, [run] { run->pressUndo(); });
    connect(form.mnuClearLogf, &QAction::triggered, this, [&form] { clearLogfile(form); });
}

// The run goes first: it holds its host.
EngineController::~EngineController()
{
    m_run.reset();
}
