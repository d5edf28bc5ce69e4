#include "textwin/frmLogView.h"

#include "document/DocumentLimits.h"
#include "platform/BoxText.h"
#include "platform/EditBoxText.h"
#include "storage/FileBlocks.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"
#include "platform/LongText.h"
#include "textwin/TextBoxCommands.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>

frmLogView::frmLogView(QWidget *owner, LogViewHost &host)
    : TextWindow(owner, {"frmLogView", tr("View Logging File..."), 6480, 5415, "mnuClearDelete", tr("Clear/Delete"),
                         tr("Clear Logfile"), QRect(120, 720, 6255, 3855)}),
      m_host(host)
{
    mnuClearDelete = mnuFirst;
    mnuViewBrowser = new QAction(tr("&View in Browser"), mnuFile);
    mnuViewBrowser->setObjectName(QStringLiteral("mnuViewBrowser"));
    mnuFile->insertAction(mnuExit, mnuViewBrowser);
    connect(mnuViewBrowser, &QAction::triggered, this, [this] { toolbarClick(QStringLiteral("View")); });
    txtUserArea->setAccessibleName(tr("Log"));
    txtUserArea->setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStops();
    // Scaling changes the box's font; the stops follow it.
    txtUserArea->installEventFilter(this);
    cmdSaveClip = addButton("cmdSaveClip", tr("Save"), 2640, 4680, 855, 375);
    cmdClose = addButton("cmdClose", tr("Close"), 5280, 4680, 975, 375);
    finishDesign();

    connect(cmdSaveClip, &QPushButton::clicked, commands, &TextBoxCommands::save);
    // Close only hides: the next "&View logfile" shows the same window again.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
}

void frmLogView::setTabStops()
{
    // The log puts tabs between its labels and values: one after "Position:", two after
    // the shorter labels. Stops nine characters apart line every value up in one column.
    txtUserArea->setTabStopDistance(QFontMetricsF(txtUserArea->font()).horizontalAdvance(QLatin1Char(' ')) * 9);
}

bool frmLogView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtUserArea && event->type() == QEvent::FontChange)
        setTabStops();
    return TextWindow::eventFilter(watched, event);
}

void frmLogView::clearAndDelete()
{
    LongText::show(txtUserArea, QString());
    if (m_host.deleteLog())
        Questions::tell(this, tr("Logfile has been deleted!"));
    else
        Questions::tell(this, tr("Logfile does not exist so can not be deleted!"));
}

namespace {
qint64 g_logLimit = kMaxDocumentBytes;

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + frmLogView::tr(" MB");
}
} // namespace

void frmLogView::setSizeLimitForTesting(qint64 bytes)
{
    g_logLimit = bytes > 0 ? bytes : kMaxDocumentBytes;
}

std::optional<frmLogView::Log> frmLogView::readLog(QWidget *owner, const QString &path)
{
    FileStart log = readFileStart(path, g_logLimit);
    if (!log.ok()) {
        Questions::tell(owner, tr("Logfile does not exist. Using Valdrix with the logging "
                                  "option enabled will automatically create one for you!"));
        return std::nullopt;
    }
    // A log the viewer cannot hold shows its first whole records; the cut falls after a
    // line break, so no record and no character is shown half.
    if (log.cut) {
        const qsizetype lineEnd = log.bytes.lastIndexOf('\n');
        if (lineEnd >= 0)
            log.bytes.truncate(lineEnd + 1);
    }
    return Log{BoxText::fromFileBytes(log.bytes), log.fileSize, log.bytes.size(), log.cut};
}

void frmLogView::showLog(const Log &log)
{
    LongText::show(txtUserArea, log.text);
}

void frmLogView::tellIfCut(const Log &log)
{
    if (log.cut)
        Questions::tell(this, tr("The logfile is too large to be shown whole (%1). Only its first %2 are shown here.")
                                  .arg(megabytes(log.fileSize), megabytes(log.shownBytes)));
}
