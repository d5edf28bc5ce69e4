#include "program/StartupRecovery.h"

#include "history/PendingLog.h"
#include "history/RunHistory.h"
#include "platform/AppFolder.h"

WriteJournal::Recovery recoverFromKill()
{
    WriteJournal::Recovery recovery = WriteJournal::recoverPending();
    RunHistory::settleCutShort();
    settlePendingLogs(AppFolder::dataFile(QStringLiteral("logfile.txt")));
    return recovery;
}
