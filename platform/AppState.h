#pragma once

#include <QtGlobal>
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

// A truth value that may still be unset; unset reads as false.
class UnsetTruth
{
public:
    UnsetTruth() = default;
    UnsetTruth(bool value) : m_value(value) {}
    operator bool() const { return m_value.value_or(false); }
    bool isSet() const { return m_value.has_value(); }
    void clear() { m_value.reset(); }

private:
    std::optional<bool> m_value;
};

// The one record of application state that all windows share. Created zeroed at
// program start and never saved.
struct AppState
{
    qint16 safeMode = 0;        // 1 while SAFE mode is selected
    qint16 compareMode = 0;     // 0 exact, 1 case-insensitive
    qint16 answerChange = 0;    // held answer of the confirmation window ...
    qint16 answerSkip = 0;
    qint16 answerAlways = 0;    // ... at most one of the three is 1
    UnsetNumber stopRun;        // 1 once Stop was pressed during a run
    qint16 scanBusy = 0;        // 1 while a folder scan fills the replace list
    UnsetNumber textFilterOn;   // 1 when the text-search dialog was confirmed
    UnsetNumber textFilterCancelled;
    UnsetNumber stopScan;       // 1 once Stop was pressed in the scan window
    UnsetTruth scanActive;      // the recursive scan goes on only while true
    UnsetNumber focusedBox;     // 2 the Find box, 3 the Replace box
    UnsetNumber aboutTicks;
    qint16 splashTicks = 0;

    void clearHeldAnswer() { answerChange = answerSkip = answerAlways = 0; }
};

// The program's single instance.
AppState &appState();
// Back to the program-start values (tests start each case from a fresh state).
void resetAppState();
