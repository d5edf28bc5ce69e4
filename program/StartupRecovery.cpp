/*
 * Runs the recovery steps one after another and hands back only what the write journal reported.
 */
#include "program/StartupRecovery.h"

#include "engine/RunLog.h"
#include "history/PendingLog.h"
#include "history/RunHistory.h"

WriteJournal::Recovery recoverFromKill()
{
    WriteJournal::Recovery recovery = WriteJournal::recoverPending();
    RunHistory::settleCutShort();
    settlePendingLogs(RunLog::path());
    return recovery;
}
