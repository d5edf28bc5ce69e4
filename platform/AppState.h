#pragma once

#include <QtGlobal>
#include <qnamespace.h>
#include <optional>

// A number that may still be unset; unset reads as 0 wherever it is used.
class UnsetNumber
{
public:
    UnsetNumber() = default;
    UnsetNumber(qint64 value) : m_value(value) {}
    operator qint64() const { return m_value.value_or(0); }
    bool isSet() const { return m_value.has_value(); }
    void clear() { m_value.reset(); }

private:
    std::optional<qint64> m_value;
};

// The answer at a hit: a button of the confirmation window, a word typed at the
// terminal's question, or the answer held for the hits after it.
enum class HitAnswer { Change, Skip, AlwaysChange };

// The record of application state that all windows share. Created zeroed at program
// start and never saved; the program's own instance is in session/ProgramState.h, and every
// subsystem is handed it.
struct AppState
{
    bool safeMode = false;      // SAFE mode: runs count, and change nothing
    // The runs' and the text search's comparison: case-insensitive unless "Match case"
    Qt::CaseSensitivity compareMode = Qt::CaseSensitive;
    // The confirmation window's last answer, which the run reads at each hit (the design
    // kept it as three flags, never more than one of them set); none before the first.
    std::optional<HitAnswer> heldAnswer;
    bool stopRun = false;       // Stop was pressed during a run
    bool scanBusy = false;      // a folder scan fills the replace list
    bool textFilterOn = false;  // the text-search dialog was confirmed
    bool textFilterCancelled = false;
    bool stopScan = false;      // Stop was pressed in the scan window
    bool scanActive = false;    // the recursive scan goes on only while true
    UnsetNumber focusedBox;     // 2 the Find box, 3 the Replace box
    UnsetNumber aboutTicks;
    qint16 splashTicks = 0;

    bool answerHeld() const { return heldAnswer.has_value(); }
    void clearHeldAnswer() { heldAnswer.reset(); }
};
