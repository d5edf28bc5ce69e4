/*
 * Keeps the single state object, reset in place so references to it hold.
 */
#include "session/ProgramState.h"

namespace {
ProgramState g_state;
}

ProgramState &programState()
{
    return g_state;
}

void resetProgramState()
{
    g_state = ProgramState{};
}
