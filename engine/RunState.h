#pragma once

#include <qnamespace.h>

#include <optional>

// The answer at a hit: a button of the confirmation window, a word typed at the
// terminal's question, or the answer held for the hits after it.
enum class HitAnswer { Change, Skip, AlwaysChange };

// What the runs read and set of the program's shared state; the program's record
// holds one, and the runs are handed it by their host.
struct RunState
{
    bool safeMode = false; // SAFE mode: runs count, and change nothing
    // The runs' and the text search's comparison: case-insensitive unless "Match case"
    Qt::CaseSensitivity compareMode = Qt::CaseSensitive;
    // The confirmation window's last answer, which the run reads at each hit (the design
    // kept it as three flags, never more than one of them set); none before the first.
    std::optional<HitAnswer> heldAnswer;
    bool stopRun = false; // Stop was pressed during a run

    bool answerHeld() const { return heldAnswer.has_value(); }
    void clearHeldAnswer() { heldAnswer.reset(); }
};
