#include "textwin/frmLogView.h"

#include "app/Form1.h"
#include "engine/DocumentLimits.h"
#include "engine/RunLog.h"
#include "platform/Questions.h"
#include "platform/SafeWrite.h"
#include "textwin/BoxText.h"
#include "textwin/TextBoxCommands.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTextEdit>

frmLogView::frmLogView(QWidget *owner)
    : TextWindow(owner, {"frmLogView", QStringLiteral("View Logging File..."), 6480, 5415, "mnuClearDelete",
                         QStringLiteral("Clear/Delete"), QStringLiteral("Clear Logfile"), QRect(120, 720, 6255, 3855)})
{
    mnuClearDelete = mnuFirst;
    txtUserArea->setLineWrapMode(QTextEdit::NoWrap);
    setTabStops();
    // Scaling changes the box's font; the stops follow it.
    txtUserArea->installEventFilter(this);
    cmdSaveClip = addButton("cmdSaveClip", QStringLiteral("Save"), 2640, 4680, 855, 375);
    cmdClose = addButton("cmdClose", QStringLiteral("Close"), 5280, 4680, 975, 375);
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
    setBoxPlainText(txtUserArea, QString());
    if (RunLog::clear())
        Questions::tell(this, QStringLiteral("Logfile has been deleted!"));
    else
        Questions::tell(this, QStringLiteral("Logfile does not exist so can not be deleted!"));
}

frmLogView *frmLogView::showFor(Form1 &form)
{
    const ReadResult log = readWholeFile(RunLog::path(), kMaxDocumentBytes);
    if (!log.ok()) {
        Questions::tell(&form, QStringLiteral("Logfile does not exist. Using Valdrix with the logging "
                                              "option enabled will automatically create one for you!"));
        return nullptr;
    }
    frmLogView *window = reuseOrCreate<frmLogView>(form);
    setBoxPlainText(window->txtUserArea, BoxText::fromFileBytes(log.bytes));
    window->present();
    return window;
}
