#pragma once

#include <QString>

class QWidget;

// Asks the desktop to open a file (a local path) or an address (a URL) with its
// default program, with the hourglass meanwhile; a failure is reported in the one
// fixed message "Unable to load '…' : … (Error N)".
void OpenWithShell(QWidget *parent, const QString &target);
