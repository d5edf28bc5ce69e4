#pragma once

class QTextDocument;
struct RtfDocument;

// Replaces the text document's content with what the RTF reader read, formatted.
// The document's undo history starts afresh.
void fillTextDocument(QTextDocument *document, const RtfDocument &rtf);
