#pragma once

#include <QtGlobal>

// The largest file a run (and the preview) takes on. A file just under it still runs
// within a few times its size in memory.
constexpr qint64 kMaxDocumentBytes = qint64(256) * 1024 * 1024;
