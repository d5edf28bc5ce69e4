#pragma once

#include "storage/WriteJournal.h"

// What a start does before anything else reads or writes a page: the writes a kill cut
// short are finished or undone, then the run history learns which pages those runs did
// rewrite, and the log gets the lines those runs had not written yet. In this order: the
// history and the log judge by the pages as the first step leaves them.
WriteJournal::Recovery recoverFromKill();
