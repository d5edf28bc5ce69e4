#pragma once

// The scans' flags in the program's shared state; the program's record holds one, and
// the scans, their windows and the walk are handed it by their host.
struct ScanState
{
    bool scanBusy = false;     // a folder scan fills the replace list
    bool textFilterOn = false; // the text-search dialog was confirmed
    bool textFilterCancelled = false;
    bool stopScan = false;   // Stop was pressed in the scan window
    bool scanActive = false; // the recursive scan goes on only while true
};
