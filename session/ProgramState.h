#pragma once

// The program's one record of shared state. Only the composition roots (app/, cli/,
// the tools, the benchmarks and the tests that build a whole program) reach it; every
// subsystem is handed its part by whoever starts it, and the layer rule keeps the
// subsystems from including this header.

#include "engine/RunState.h"
#include "gather/ScanState.h"
#include "platform/UnsetNumber.h"

// Made zeroed at program start and never saved: the runs' part, the scans' part, and
// what the main window and the About and splash windows keep between showings.
struct ProgramState
{
    RunState run;
    ScanState scans;
    UnsetNumber focusedBox; // 2 the Find box, 3 the Replace box
    UnsetNumber aboutTicks;
    qint16 splashTicks = 0;
};

// The program's single instance.
ProgramState &programState();
// Back to the program-start values (tests start each case from a fresh state).
void resetProgramState();
