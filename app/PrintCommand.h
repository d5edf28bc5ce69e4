#pragma once

class Form1;

// "&Print file": prints the document text preview, all of it or its selection, on
// the printer chosen in the print dialog. Cancel and every printing error end the
// command silently.
void printDocumentText(Form1 &form);
