#include "textwin/BrowserPreview.h"

#include "app/Form1.h"
#include "gather/FilePreview.h"
#include "platform/AppFolder.h"
#include "platform/Questions.h"
#include "platform/SafeWrite.h"
#include "textwin/BoxText.h"
#include "textwin/OpenWithShell.h"
#include "textwin/TextBoxCommands.h"

#include <QTextEdit>

bool BrowserPreview::writeAndOpen(QWidget *owner, const QString &pageName, const QString &text,
                                  FileResult *failure)
{
    const QString path = AppFolder::scratchFile(pageName);
    const FileResult written = writeOwnFile(path, BoxText::fileBytes(text));
    if (!written.ok()) {
        if (failure)
            *failure = written;
        return false;
    }
    OpenWithShell(owner, path);
    return true;
}

QString BrowserPreview::writeFailureMessage(const QString &pagePath, const FileResult &failure)
{
    // A failure without a number of its own is a path/file access error.
    const int number = failure.errorNumber ? failure.errorNumber : 75;
    return QStringLiteral("Unable to write '") + pagePath + QStringLiteral("' : ")
           + BoxText::fileErrorDescription(number) + QStringLiteral(" (Error ")
           + QString::number(number) + QStringLiteral("). Nothing has been opened.");
}

void BrowserPreview::viewCodeInBrowser(Form1 &form)
{
    flushPendingPreview(form);
    const QString text = boxPlainText(form.Text1);
    if (text.isEmpty()) {
        Questions::tell(&form, QStringLiteral("There is no file text within the Document Text Box!"));
        return;
    }
    FileResult failure;
    if (!writeAndOpen(&form, kMainWindowPage, text, &failure))
        Questions::tell(&form, writeFailureMessage(AppFolder::scratchFile(kMainWindowPage), failure));
}
