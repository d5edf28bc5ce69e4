#pragma once

#include "storage/ErrorNumber.h"

#include <QString>

class QWidget;

// Asks the desktop to open a file (a local path) or an address (a URL) with its
// default program, with the hourglass meanwhile. When the desktop refuses, the user
// is told in the one fixed message "Unable to load '…' : … (Error N)"; the caller
// learns of no outcome.
void OpenWithShell(QWidget *parent, const QString &target);
// The same for one of our own pages (a local HTML file), in the desktop's web browser.
void OpenPageInBrowser(QWidget *parent, const QString &page);

// What the message says when the desktop refuses without saying why (ErrorNumber::NoAssociation):
// no program is associated with the target or none could be started.
QString shellNoAssociationDescription();
