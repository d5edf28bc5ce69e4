/*
 * Gives the shared text window its caption, measurements and two buttons, and fills it with a copy
 * of another box's text. The base constructor supplies box, menus and commands, so this one only
 * adds to them and ends with finishDesign(). The browser button, unlike the toolbar's, reports why
 * the page could not be written.
 */
#include "textwin/frmDocTxt.h"

#include "platform/AppFolder.h"
#include "platform/EditBoxText.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"
#include "textwin/BrowserPreview.h"
#include "platform/LongText.h"
#include "textwin/TextBoxCommands.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTextEdit>

frmDocTxt::frmDocTxt(QWidget *owner)
    : TextWindow(owner, {"frmDocTxt", tr("Document Text "), 9495, 5475, "mnuNew", tr("New"), tr("Create New"),
                         QRect(0, 600, 9495, 4095)})
{
    // A second name for the action the base class has already connected to newCommand().
    mnuNew = mnuFirst;
    txtUserArea->setAccessibleName(tr("Document text"));
    cmdDefBrow = addButton("cmdDefBrow", tr("View in &Browser"), 3120, 4800, 1575, 375);
    cmdClose = addButton("cmdClose", tr("&Ok"), 5880, 4800, 975, 375);
    finishDesign();

    connect(cmdDefBrow, &QPushButton::clicked, this, &frmDocTxt::viewInBrowser);
    // The edited text goes nowhere: the window is an editor on the side.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmDocTxt::newCommand()
{
    commands->newText();
}

void frmDocTxt::viewInBrowser()
{
    FileResult failure;
    if (!openInBrowser(&failure))
        Questions::tell(this, BrowserPreview::writeFailureMessage(AppFolder::scratchFile(BrowserPreview::kTextWindowPage),
                                                                  failure));
}

void frmDocTxt::showDocumentText(const QTextEdit &documentText)
{
    LongText::show(txtUserArea, boxPlainText(&documentText));
    // The codec travels with the text, so Save here encodes with the main text's codec.
    setBoxSourceCodec(txtUserArea->document(), boxSourceCodec(documentText.document()));
}
