#pragma once

#include <QtGlobal>

// The largest file a run (and the preview) takes on. A run holds the file's bytes and
// the new bytes, and for a pattern the bytes cannot be searched for also the decoded
// text (two bytes a character): at most about four times the file, so a file just
// under the limit still runs in well under a gigabyte. Web pages are
// far smaller; a larger file is reported as too big and left alone.
constexpr qint64 kMaxDocumentBytes = qint64(128) * 1024 * 1024;

// How much of a document the document box shows at a prompt: a larger document is
// shown as the part around the hit, so that a prompt does not lay out hundreds of
// megabytes of text.
constexpr qsizetype kMaxShownChars = qsizetype(1) << 17;
