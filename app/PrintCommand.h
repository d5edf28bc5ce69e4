#pragma once

class QTextEdit;
class QWidget;

// "&Print file": prints the document text preview, all of it or its selection, on
// the printer chosen in the print dialog. Cancel and every printing error end the
// command silently.
void printDocumentText(QWidget *window, QTextEdit &documentText);
