#pragma once

// The program's one record of shared state. Only the composition roots (app/, cli/,
// the tools, the benchmarks and the tests that build a whole program) reach it; every
// subsystem is handed the record by whoever starts it, and the layer rule keeps the
// subsystems from including this header.

#include "platform/AppState.h"

// The program's single instance.
AppState &appState();
// Back to the program-start values (tests start each case from a fresh state).
void resetAppState();
