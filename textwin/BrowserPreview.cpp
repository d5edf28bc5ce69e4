/*
 * Encodes a text, writes it to a scratch page and only then has the page opened, so a failed write
 * does not bring up an old page. The main window's command builds on that step and turns its
 * failure into a message; a direct caller gets the result and has to report it.
 */
#include "textwin/BrowserPreview.h"

#include "platform/AppFolder.h"
#include "platform/BoxText.h"
#include "platform/OpenWithShell.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"

#include <QCoreApplication>

bool BrowserPreview::writeAndOpen(QWidget *owner, const QString &pageName, const QString &text,
                                  FileResult *failure, std::optional<DocumentText::Codec> sourceCodec)
{
    const QString path = AppFolder::scratchFile(pageName);
    const FileResult written = writeOwnFile(path, BoxText::fileBytes(text, sourceCodec).bytes);
    if (!written.ok()) {
        // The caller may pass null when it does not need the reason.
        if (failure)
            *failure = written;
        return false;
    }
    OpenPageInBrowser(owner, path);
    return true;
}

QString BrowserPreview::writeFailureMessage(const QString &pagePath, const FileResult &failure)
{
    // A failure without a number of its own is a path/file access error.
    const ErrorNumber error =
        failure.errorNumber != ErrorNumber::None ? failure.errorNumber : ErrorNumber::PathFileAccess;
    // The three values go in with a single arg() call, so a "%2" within the path stays as it is;
    // chained calls would replace it.
    return QCoreApplication::translate("BrowserPreview",
                                       "Unable to write '%1' : %2 (Error %3). Nothing has been opened.")
        .arg(pagePath, BoxText::fileErrorDescription(error), QString::number(int(error)));
}

void BrowserPreview::viewCodeInBrowser(QWidget *owner, const QString &documentText,
                                       std::optional<DocumentText::Codec> sourceCodec)
{
    if (documentText.isEmpty()) {
        Questions::tell(owner, QCoreApplication::translate("BrowserPreview",
                                                           "There is no file text within the Document Text Box!"));
        return;
    }
    FileResult failure;
    if (!writeAndOpen(owner, kMainWindowPage, documentText, &failure, sourceCodec))
        Questions::tell(owner, writeFailureMessage(AppFolder::scratchFile(kMainWindowPage), failure));
}
