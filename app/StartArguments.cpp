/*
 * Carries a parsed command line into the main window: the parser's warnings go to stderr, the
 * files onto the replace list, and the folder, if one was given, into the folder browser.
 */
#include "app/StartArguments.h"

#include "app/Form1.h"
#include "gather/BrowserLists.h"
#include "gather/ReplaceList.h"
#include "storage/FileNames.h"

#include <QCoreApplication>
#include <QListWidget>

#include <cstdio>

namespace {
void warn(const QString &text)
{
    std::fprintf(stderr, "valdrix: %s\n", text.toLocal8Bit().constData());
}
} // namespace

void openStartArguments(Form1 &form, const CommandLine::Request &request)
{
    for (const QString &warning : request.warnings)
        warn(warning);
    for (const QString &file : request.files) {
        if (!appendReplaceEntry(form.List1, file)) {
            warn(QCoreApplication::translate("CommandLine", "%1: the replace list is full, left out").arg(FileNames::quoted(file)));
            break;
        }
    }
    // Until the list first changes the caption stays as designed, without a number.
    if (!request.files.isEmpty())
        form.ShowListCount();
    // A full list ends only the loop above, so the folder is still opened after it.
    if (!request.folder.isEmpty())
        form.Dir1->setPath(request.folder);
}
