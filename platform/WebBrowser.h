#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Our own pages (the help, the browser previews) go to the desktop's web browser by
// name, not to whatever program the desktop opens HTML files with: that may be this
// program itself, which would then take the page for a file to change.
namespace WebBrowser {

// The program and arguments of a desktop entry's Exec line that opens `page`: the
// line's quoting and escapes undone, %u/%U the address, %f/%F the local path, %% a
// percent sign, other field codes dropped; the page is added at the end where the
// line has no place for it. Empty for a line without a program.
QStringList execCommand(const QString &exec, const QUrl &page);

// The command that opens `page` in the desktop's web browser: the handler of https
// (or http) addresses as xdg-mime names it, unless that is `ownEntry` (this program's
// desktop entry); else Debian's x-www-browser. Empty when there is none of them.
QStringList browserCommand(const QUrl &page, const QString &ownEntry);

} // namespace WebBrowser
