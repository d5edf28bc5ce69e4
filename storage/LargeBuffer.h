#pragma once

#include <QtGlobal>

// Filling a fresh buffer of tens of megabytes (a large document, its decoded text) costs
// more in page faults than in the work done on it. Asking the kernel for huge pages on
// such a buffer, before it is first written, makes that several times cheaper (about
// 120 ms down to 20 ms for 100 MB here). Small buffers are left alone; where the kernel
// offers no huge pages the call does nothing.
void adviseHugePages(void *data, qsizetype bytes);
