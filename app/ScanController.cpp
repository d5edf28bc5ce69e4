#include "app/Controllers.h"

#include "app/Form1.h"
#include "session/ProgramState.h"
#include "app/SearchOptions.h"
#include "gather/BrowserLists.h"
#include "gather/FilePreview.h"
#include "gather/FolderScan.h"
#include "gather/Form4.h"
#include "gather/PreviewHost.h"
#include "gather/ScanHost.h"
#include "gather/WalkFilter.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {
// The scans' view of the main window.
class MainWindowScanHost final : public ScanHost
{
public:
    explicit MainWindowScanHost(Form1 &form)
        : m_form(form), m_controls{&form,      form.Drive1,    form.Dir1,     form.File1,   form.Text4,
                                   form.List1, form.Label4[1], form.Command1, form.cmdUndo, form.Timer2}
    {}
    const ScanControls &controls() const override { return m_controls; }
    ScanState &state() override { return programState().scans; }
    Qt::CaseSensitivity &compareMode() override { return programState().run.compareMode; }
    bool isClosing() const override { return m_form.isClosing(); }
    void setLongCommandBusy(bool busy) override { m_form.setLongCommandBusy(busy); }
    void showListCount() override { m_form.ShowListCount(); }
    WalkOptions walkOptions() const override { return m_form.searchOptions->walkOptions(); }

private:
    Form1 &m_form;
    const ScanControls m_controls;
};

// The previews' view of the main window.
class MainWindowPreviewHost final : public PreviewHost
{
public:
    explicit MainWindowPreviewHost(Form1 &form)
        : m_form(form), m_controls{form.Frame3, form.Text1, form.Dir1, form.File1, form.List1, form.mnuViewInternal}
    {}
    const PreviewControls &controls() const override { return m_controls; }
    const ScanState &state() const override { return programState().scans; }
    bool isClosing() const override { return m_form.isClosing(); }
    bool isLongCommandBusy() const override { return m_form.isLongCommandBusy(); }

private:
    Form1 &m_form;
    const PreviewControls m_controls;
};

} // namespace

ScanController::ScanController(Form1 &form)
    : QObject(&form), m_scanHost(std::make_unique<MainWindowScanHost>(form)),
      m_previewHost(std::make_unique<MainWindowPreviewHost>(form)), m_scans(new FolderScans(*m_scanHost, this)),
      m_preview(new FilePreview(*m_previewHost, this))
{
    // A scan refills the browser's lists at every folder and can fill the replace list
    // with thousands of entries; rows of one height spare each list from measuring
    // every one of them at each layout.
    form.Dir1->setUniformItemSizes(true);
    form.File1->setUniformItemSizes(true);
    form.List1->setUniformItemSizes(true);
    FolderScans *scans = m_scans;
    connect(form.Command6, &QPushButton::clicked, scans, &FolderScans::addAllFiles);
    connect(form.mnuNoSearch, &QAction::triggered, scans, &FolderScans::addAllFiles);
    connect(form.Command8, &QPushButton::clicked, scans, &FolderScans::addAllWithText);
    connect(form.mnuInclude, &QAction::triggered, scans, &FolderScans::addAllWithText);
    connect(form.Timer2, &QTimer::timeout, scans, [scans] { scans->scanWindow().blink(); });
}

// The scans and previews go before their hosts.
ScanController::~ScanController()
{
    delete m_preview;
    delete m_scans;
}
