#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "engine/RunLog.h"
#include "gather/FilePreview.h"
#include "platform/EditBoxText.h"
#include "textwin/BrowserPreview.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"
#include "textwin/MainEditCommands.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

void wireTextWindows(Form1 &form)
{
    Form1 *f = &form;
    QObject::connect(form.Command11, &QPushButton::clicked, f, [f] {
        const QTextEdit &text = filePreview(*f).documentText();
        BrowserPreview::viewCodeInBrowser(f, boxPlainText(&text), boxSourceCodec(text.document()));
    });
    QObject::connect(form.Image1, &QToolButton::clicked, f, [f] { frmDocTxt::showFor(*f); });
    QObject::connect(form.Image3, &QToolButton::clicked, f, [f] { enlargeFindBox(f->Text2); });
    QObject::connect(form.Image2, &QToolButton::clicked, f, [f] { enlargeReplaceBox(f->Text3); });
    QObject::connect(form.mnuCut, &QAction::triggered, f, [f] { MainEditCommands::cut(*f); });
    QObject::connect(form.mnuCopy, &QAction::triggered, f, [f] { MainEditCommands::copy(*f); });
    QObject::connect(form.mnuPaste, &QAction::triggered, f, [f] { MainEditCommands::paste(*f); });
    QObject::connect(form.mnuClearFind, &QAction::triggered, f, [f] { MainEditCommands::clearFind(*f); });
    QObject::connect(form.mnuClearReplace, &QAction::triggered, f, [f] { MainEditCommands::clearReplace(*f); });
    QObject::connect(form.mnuViewLog, &QAction::triggered, f, [f] { frmLogView::showFor(*f); });
    // The log's place differs between a portable and an installed copy: the menu names it.
    form.mnuLogging->setToolTipsVisible(true);
    QObject::connect(form.mnuLogging, &QMenu::aboutToShow, f, [f] {
        f->mnuViewLog->setToolTip(QStringLiteral("The log is kept in ") + RunLog::path());
        f->mnuViewLog->setStatusTip(f->mnuViewLog->toolTip());
    });
}
