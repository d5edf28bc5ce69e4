#include "engine/FindReplaceRun.h"

#include "document/BinaryContent.h"
#include "document/DocumentLimits.h"
#include "document/PageReading.h"
#include "document/RunDocument.h"
#include "engine/RunHost.h"
#include "engine/RunMessages.h"
#include "engine/RunState.h"
#include "engine/WriteBackQueue.h"
#include "storage/SafeWrite.h"

#include <QScopeGuard>

FindReplaceRun::FindReplaceRun(RunHost &host) : m_host(host) {}
// Defined here because the header only forward-declares WriteBackQueue and the history recorder,
// and unique_ptr needs the whole types to delete them.
FindReplaceRun::~FindReplaceRun() = default;

ErrorNumber FindReplaceRun::errorNumberOf(const FileResult &result)
{
    return result.errorNumber != ErrorNumber::None ? result.errorNumber : ErrorNumber::PathFileAccess;
}

QString FindReplaceRun::forDocument(QString boxText, const RunDocument &document)
{
    return PageReading::linesAsInPage(std::move(boxText), QLatin1StringView("\r\n"), document.lfOnly());
}

QString FindReplaceRun::findText() const
{
    return m_set ? m_set->pairs.at(size_t(m_pair)).find : m_host.findBoxText();
}

QString FindReplaceRun::replaceText() const
{
    return m_set ? m_set->pairs.at(size_t(m_pair)).replace : m_host.replaceBoxText();
}

void FindReplaceRun::pressFindReplace()
{
    RunState &state = m_host.state();
    if (m_undoing)
        return;
    if (!m_running) {
        // A set on the run stands for the boxes, for the whole run.
        const ReplaceSet *set = m_host.replaceSet();
        m_set = set && !set->isEmpty() ? std::optional<ReplaceSet>(*set) : std::nullopt;
        m_pair = 0;
    }
    if (!m_set && m_host.findBoxText().isEmpty() && m_host.replaceBoxText().isEmpty()) {
        m_host.tell(RunMessage::note(RunMessages::nothingToFind()));
        // A run under way keeps its "&Stop": the button must still be able to stop it.
        if (!m_running)
            m_host.showStopCaption(false);
        return;
    }
    state.compareMode = m_host.matchCaseChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (m_running) {
        m_host.showStopCaption(false);
        state.stopRun = true;
        return;
    }
    if (!takeSearchOptions())
        return;
    // The review matches hits by their place in the page as read, which the later
    // pairs' hits do not have.
    if (m_set && m_host.reviewsBeforeWriting() && !state.safeMode && !m_watcher) {
        m_host.tell(RunMessage::note(RunMessages::reviewTakesNoSet()));
        return;
    }
    if (!m_host.confirm(RunMessages::confirmRun()))
        return;
    m_host.enableUndo();
    m_host.showStopCaption(true);
    state.clearHeldAnswer();
    if (!m_host.hasEntry(0)) {
        m_host.warn(RunMessage::note(RunMessages::noFiles()));
        if (!m_host.ending())
            m_host.showStopCaption(false);
        return;
    }
    m_running = true;
    m_host.setRunning(true);
    if (m_host.reviewsBeforeWriting() && !state.safeMode && !m_watcher) {
        runReviewed();
        return;
    }
    startPass();
    finishPass(runFiles());
}

void FindReplaceRun::startPass()
{
    m_dryRun = m_host.state().safeMode;
    m_replacementCount = 0;
    m_filesNotWritten = 0;
    m_filesScanned = 0;
    m_doneFiles.clear();
    m_logStopped = false;
    m_toldHistoryLost = false;
    m_logErrorToTell = ErrorNumber::None;
    if (!m_host.state().safeMode && !previewing())
        m_history = std::make_unique<RunHistory::Recorder>(m_set ? m_set->label() : m_host.findBoxText(),
                                                           m_set ? QString() : m_host.replaceBoxText(),
                                                           m_host.matchCaseChecked());
    // Made before the first record, so that it knows where the run's records begin.
    if (!m_host.state().safeMode && !previewing() && m_host.loggingOn())
        m_pendingLog = std::make_unique<PendingLog>(RunLog::path());
    // A preview writes nothing: one worker that waits is enough.
    m_writes = std::make_unique<WriteBackQueue>(previewing() ? 1 : WriteBackQueue::kMaxThreads);
}

void FindReplaceRun::finishPass(Flow end)
{
    if (end == Flow::Next) {
        endRun();
        tellReplacementCount();
    } else if (end == Flow::EndRun) {
        endRun();
    }
    m_writes.reset(); // every write-back is done; failures were reported
    m_history.reset(); // its entry is closed
    m_pendingLog.reset(); // every record is in the log
}

FindReplaceRun::Flow FindReplaceRun::runFiles()
{
    RunState &state = m_host.state();
    for (int index = 0; m_host.hasEntry(index); ++index) {
        const Flow flow = runFile(index);
        if (flow == Flow::Abandon) {
            m_writes->waitAll();
            settleDoneFiles(); // what was written is logged; nothing is told any more
            m_running = false;
            m_host.abandonRun();
            return Flow::Abandon;
        }
        if (flow == Flow::EndRun) {
            settleWrites();
            if (!m_host.ending())
                return Flow::EndRun;
            m_running = false;
            return Flow::Abandon;
        }
        settleDoneFiles();
        if (m_logErrorToTell != ErrorNumber::None)
            settleWrites();
        const bool stop = state.stopRun;
        if (flow != Flow::Skipped) {
            m_host.setFilesScanned(++m_filesScanned);
            m_host.repaintWindow();
        }
        if (stop)
            break;
    }
    settleWrites();
    if (m_host.ending()) {
        m_running = false;
        m_host.abandonRun();
        return Flow::Abandon;
    }
    return Flow::Next;
}

void FindReplaceRun::tellReplacementCount()
{
    // A preview, like SAFE mode, tells what would have been done.
    m_host.tell({RunMessageKind::Closing,
                 RunMessages::replacementsDone(m_replacementCount, m_host.state().safeMode || previewing(),
                                               m_filesNotWritten)});
}

void FindReplaceRun::settleWrites()
{
    if (!m_writes) // the undo writes each file itself
        return;
    m_writes->waitAll();
    settleDoneFiles();
    bool told = false;
    for (const WriteBackQueue::Failure &failure : m_writes->takeFailures())
        told = tellWriteFailure(failure.entry, failure.result) || told;
    if (told && !m_host.ending())
        m_host.selectEntry(m_currentEntry);
    tellLogFailure();
}

bool FindReplaceRun::tellWriteFailure(int entry, const FileResult &result, const QByteArray *asRead)
{
    if (m_host.ending())
        return false;
    // The run has moved on meanwhile; the box is shown beside the file it is about.
    if (asRead)
        m_host.selectFailedEntry(entry, *asRead);
    else
        m_host.selectEntry(entry);
    m_host.tell(RunMessage::fileFailure(RunMessages::writeFailed(result, m_host.entry(entry))));
    return true;
}

void FindReplaceRun::settleDoneFiles()
{
    bool told = false;
    const auto backToTheRunsEntry = qScopeGuard([&] {
        if (told && !m_host.ending())
            m_host.selectEntry(m_currentEntry);
    });
    while (!m_doneFiles.empty()) {
        DoneFile &done = m_doneFiles.front();
        if (done.write != 0) {
            const std::optional<WriteBackQueue::Outcome> outcome = m_writes->takeOutcome(done.write);
            if (!outcome)
                return;
            // Told at once, the first time: the run goes on without take-back, as chosen.
            if (outcome->result.historyLost != ErrorNumber::None && !m_toldHistoryLost && !m_host.ending()) {
                m_toldHistoryLost = true;
                m_host.tell(RunMessage::fileFailure(RunMessages::historyLost(outcome->result.historyLost)));
            }
            // Written with the copy of its old bytes left beside it is told too.
            if (!outcome->result.ok() || !outcome->result.leftBehind.isEmpty())
                told = tellWriteFailure(done.entry, outcome->result, outcome->leftAsItWas ? &outcome->asRead : nullptr)
                       || told;
            done.written = outcome->result.ok() || m_dryRun;
        }
        if (!done.written && done.replacements != 0) {
            ++m_filesNotWritten;
            m_replacementCount -= done.replacements;
            m_host.setReplacementsMade(m_replacementCount);
        }
        writeLog(done.log.bytes(done.written));
        if (done.page) {
            done.page->written = done.written && !previewing();
            PageOutcome page = std::move(*done.page);
            m_doneFiles.pop_front();
            m_watcher->pageDone(std::move(page));
            continue;
        }
        m_doneFiles.pop_front();
    }
}

void FindReplaceRun::doneWith(FileWork &work, quint64 write, bool written)
{
    m_doneFiles.push_back({work.entry, write, written, work.replacements, std::move(work.log), std::move(work.page)});
}

void FindReplaceRun::reportFailure(const QString &text)
{
    settleWrites();
    m_host.tell(RunMessage::fileFailure(text));
}

void FindReplaceRun::warnFailure(const QString &text)
{
    settleWrites();
    m_host.warn(RunMessage::fileFailure(text));
}

void FindReplaceRun::endRun()
{
    m_running = false;
    m_host.showStopCaption(false);
    // Left set, the request would stop the next run after its first file.
    m_host.state().stopRun = false;
    m_host.setRunning(false);
}

FindReplaceRun::Flow FindReplaceRun::runFile(int index)
{
    if (!m_host.letEventsThrough())
        return Flow::Abandon;
    m_currentEntry = index;
    m_host.selectEntry(index);
    FileWork work;
    work.entry = index;
    work.path = m_host.entry(index);
    if (skipsBinary(work))
        return Flow::Skipped;
    ReadResult read = m_host.readEntryFile(work.path, kMaxDocumentBytes);
    // The same file twice in the list (or under two names): it is taken on again only
    // once its first write-back has landed.
    if (read.ok() && m_writes->pending(read.snapshot)) {
        settleWrites();
        read = readWholeFile(work.path, kMaxDocumentBytes, KeepFolder::Yes);
    }
    if (read.status == FileResult::Status::TooBig) {
        warnFailure(RunMessages::fileTooBig());
        return m_host.ending() ? Flow::Abandon : Flow::EndRun;
    }
    if (read.status == FileResult::Status::ShortRead) {
        // The file is left alone; its record still tells the log it was taken on.
        reportFailure(RunMessages::fileCorrupt());
        if (m_host.ending())
            return Flow::Abandon;
        logFileRecord(work);
        doneWith(work, 0, true);
        return endOfFile();
    }
    if (!read.ok()) {
        reportFailure(RunMessages::errorOccurred(errorNumberOf(read)));
        return m_host.ending() ? Flow::Abandon : endOfFile();
    }
    work.snapshot = read.snapshot;
    work.folder = std::move(read.folder);
    if (m_watcher && !watchPage(work, read)) {
        // Not the page whose hits were chosen: it is left alone as a page changed since
        // it was read is, and its record tells the log it was taken on.
        reportFailure(RunMessages::errorOccurred(ErrorNumber::PathFileAccess));
        if (m_host.ending())
            return Flow::Abandon;
        logFileRecord(work);
        doneWith(work, 0, true);
        return endOfFile();
    }
    work.document.load(read.bytes);
    // Shared with the document's copy, not copied: for the history, and for the box of a
    // write-back that fails.
    work.oldBytes = std::move(read.bytes);
    read.bytes = QByteArray();
    m_host.documentProgress(work.document);
    logFileRecord(work);
    if (!m_host.letEventsThrough())
        return Flow::Abandon;
    const Flow searched = searchFile(work);
    if (searched == Flow::Abandon)
        return Flow::Abandon;
    if (searched == Flow::LeaveFile || searched == Flow::TooComplex) {
        // The file's codec cannot hold the replacement, or the search could not be
        // finished: the file stays as it was.
        doneWith(work, 0, false);
        reportFailure(searched == Flow::TooComplex ? RunMessages::patternTooComplex()
                                                   : RunMessages::errorOccurred(ErrorNumber::CannotEncode));
        if (m_host.ending())
            return Flow::Abandon;
    } else {
        writeBack(work);
    }
    return endOfFile();
}

// Failing files end here too, so that Stop, the count and the box behave alike.
FindReplaceRun::Flow FindReplaceRun::endOfFile()
{
    if (!m_host.letEventsThrough())
        return Flow::Abandon;
    m_host.clearDocument();
    if (!m_host.letEventsThrough())
        return Flow::Abandon;
    return Flow::Next;
}

QString FindReplaceRun::refusalOf(const RunSearchOptions &options, const QString &findText,
                                  const QString &replaceText, Qt::CaseSensitivity compareMode)
{
    const FindPattern pattern(findText, options.findOptions(compareMode));
    if (!pattern.isValid())
        return pattern.refusalText();
    return pattern.templateError(replaceText);
}

QString FindReplaceRun::setRefusalOf(const RunSearchOptions &options, const ReplaceSet &set,
                                     Qt::CaseSensitivity compareMode)
{
    for (size_t i = 0; i < set.pairs.size(); ++i) {
        const QString refusal = refusalOf(options, set.pairs[i].find, set.pairs[i].replace, compareMode);
        if (!refusal.isEmpty())
            return RunMessages::pairRefused(set.pairCaption(qsizetype(i)), refusal);
    }
    return QString();
}

bool FindReplaceRun::takeSearchOptions()
{
    m_options = m_host.searchOptions();
    const Qt::CaseSensitivity compareMode = m_host.state().compareMode;
    m_setPatterns.clear();
    if (m_set) {
        // Every pair is checked before the run asks to go on, and compiled once.
        if (const QString refusal = setRefusalOf(m_options, *m_set, compareMode); !refusal.isEmpty()) {
            m_host.tell(RunMessage::note(refusal));
            return false;
        }
        for (const ReplacePair &pair : m_set->pairs)
            m_setPatterns.emplace_back(pair.find, m_options.findOptions(compareMode));
        return true;
    }
    const QString refusal = refusalOf(m_options, findText(), replaceText(), compareMode);
    if (!refusal.isEmpty()) {
        m_host.tell(RunMessage::note(refusal));
        return false;
    }
    m_pattern = FindPattern(findText(), m_options.findOptions(compareMode));
    return true;
}

FindPattern &FindReplaceRun::currentPattern()
{
    return m_set ? m_setPatterns[size_t(m_pair)] : m_pattern;
}

FindPattern &FindReplaceRun::patternFor(const QString &text)
{
    FindPattern &held = currentPattern();
    const FindOptions wanted = m_options.findOptions(m_host.state().compareMode);
    if (text != held.text() || !(wanted == held.options())) {
        FindPattern fresh(text, wanted);
        if (fresh.isValid())
            held = std::move(fresh);
    }
    return held;
}

bool FindReplaceRun::skipsBinary(FileWork &work)
{
    if (!m_options.skipBinary)
        return false;
    const BinaryVerdict verdict = judgeFile(work.path);
    if (!verdict.binary)
        return false;
    if (logging()) {
        work.log.setSkippedRecord(work.path, QStringLiteral("binary file, ") + verdict.reason());
        doneWith(work, 0, true);
    }
    return true;
}

FindReplaceRun::Flow FindReplaceRun::searchFile(FileWork &work)
{
    if (!m_set)
        return searchPair(work);
    // Each pair in turn over the text as the pair before left it.
    for (m_pair = 0; m_pair < qsizetype(m_set->pairs.size()); ++m_pair) {
        const Flow flow = searchPair(work);
        if (flow != Flow::Next) {
            m_pair = 0;
            return flow;
        }
    }
    m_pair = 0;
    return Flow::Next;
}

FindReplaceRun::Flow FindReplaceRun::searchPair(FileWork &work)
{
    qsizetype searchStart = 0; // empty
    for (;;) {
        const QString pattern = forDocument(findText(), work.document);
        if (searchStart == 0) {
            searchStart = 1;
            if (!m_host.letEventsThrough())
                return Flow::Abandon;
        }
        // An empty Find text finds nothing, in every mode.
        const RunDocument::Found hit =
            pattern.isEmpty() ? RunDocument::Found{} : work.document.find(searchStart, patternFor(pattern));
        if (hit.position == 0)
            return hit.tooComplex ? Flow::TooComplex : Flow::Next;
        const Flow flow = runHit(work, hit, searchStart);
        if (flow != Flow::Next)
            return flow;
    }
}

FindReplaceRun::Flow FindReplaceRun::runHit(FileWork &work, RunDocument::Found found, qsizetype &searchStart)
{
    RunState &s = m_host.state();
    const qsizetype hit = found.position;
    const qsizetype length = found.length;
    // The prompt says what a template, or the hit's case, makes of this hit.
    FindPattern &pattern = currentPattern();
    const bool madeForHit = m_options.regex || pattern.options().preserveCase;
    const QString hitText = madeForHit ? work.document.currentText(hit - 1, hit - 1 + length) : QString();
    const auto replacementNow = [&] {
        return pattern.withCaseOf(hitText, pattern.expand(forDocument(replaceText(), work.document)));
    };
    m_host.setPromptPair(m_set ? m_set->pairCaption(m_pair) : QString());
    if (m_watcher) {
        PageHit described = describeHit(work, found, replacementNow());
        if (const std::optional<bool> change = m_watcher->answer(work.entry, described))
            return runChosenHit(work, found, std::move(described), *change, searchStart);
    }
    m_host.setPromptReplacement(madeForHit ? std::optional<QString>(replacementNow()) : std::nullopt);
    if (!s.answerHeld() && !prompt(work.document, hit, length, &work.log))
        return Flow::Abandon;
    ++m_replacementCount;
    ++work.replacements;
    m_host.setReplacementsMade(m_replacementCount);
    const QString replacement = replacementNow();
    if (madeForHit)
        m_host.setPromptReplacement(replacement);
    if (s.heldAnswer == HitAnswer::Change && !prompt(work.document, hit, length, &work.log))
        return Flow::Abandon;
    PageHit described;
    if (m_watcher)
        described = describeHit(work, found, replacement);
    else
        described.replacement = replacement;
    if (s.heldAnswer == HitAnswer::Skip) {
        if (!prompt(work.document, hit, length, &work.log))
            return Flow::Abandon;
        if (s.heldAnswer == HitAnswer::Skip) {
            --m_replacementCount;
            --work.replacements;
            searchStart = hit + qMax<qsizetype>(length, 1); // an empty hit: one further
            logHit(work, hit, RunLog::HitAction::Skipped);
            keepHit(work, std::move(described), false);
            return Flow::Next;
        }
    }
    const bool decided = s.heldAnswer == HitAnswer::Change || s.heldAnswer == HitAnswer::AlwaysChange;
    return finishHit(work, found, std::move(described), decided, searchStart);
}

FindReplaceRun::Flow FindReplaceRun::runChosenHit(FileWork &work, RunDocument::Found found, PageHit hit, bool change,
                                                  qsizetype &searchStart)
{
    if (!change) {
        searchStart = found.position + qMax<qsizetype>(found.length, 1); // as a Skip at the question
        logHit(work, found.position, RunLog::HitAction::Skipped);
        keepHit(work, std::move(hit), false);
        return Flow::Next;
    }
    ++m_replacementCount;
    ++work.replacements;
    m_host.setReplacementsMade(m_replacementCount);
    return finishHit(work, found, std::move(hit), true, searchStart);
}

FindReplaceRun::Flow FindReplaceRun::finishHit(FileWork &work, RunDocument::Found found, PageHit described,
                                               bool decided, qsizetype &searchStart)
{
    const qsizetype hit = found.position;
    const qsizetype length = found.length;
    const QString &replacement = described.replacement;
    const bool replaces = decided && !m_host.state().safeMode;
    if (replaces && !work.document.replace(hit, length, replacement)) {
        logHit(work, hit, RunLog::HitAction::None);
        keepHit(work, std::move(described), false);
        return Flow::LeaveFile;
    }
    if (!m_host.letEventsThrough())
        return Flow::Abandon;
    // An empty hit moves the search one character past itself, or past what was put
    // in its place, so that the run always ends. A regular expression goes on as perl's
    // s///g does: right at the end of what was put in (or of the hit left as it was).
    if (m_options.regex)
        searchStart = hit + (replaces ? replacement.size() : length) + (length == 0 ? 1 : 0);
    else
        searchStart = length > 0 ? hit + replacement.size() + 1 : hit + (replaces ? replacement.size() : 0) + 1;
    // What a template, or the hit's case, made of it is logged with it.
    if (decided && (m_options.regex || currentPattern().options().preserveCase))
        logHit(work, hit, RunLog::HitAction::Replaced, replacement);
    else
        logHit(work, hit, decided ? RunLog::HitAction::Replaced : RunLog::HitAction::None);
    keepHit(work, std::move(described), replaces);
    return Flow::Next;
}

// Handed to the write-back workers; a failure is told before the next question.
void FindReplaceRun::writeBack(FileWork &work)
{
    if (previewing()) {
        RunDocument::Outcome outcome = work.document.finish();
        if (work.page)
            work.page->newBytes = std::move(outcome.bytes);
        doneWith(work, 0, true);
        return;
    }
    RunDocument::PiecedOutcome outcome = work.document.finishInPieces();
    WriteBackQueue::Job job{work.path, std::move(outcome.bytes), work.snapshot, outcome.changed, work.entry,
                            m_history.get(), std::move(work.oldBytes), work.replacements};
    job.folder = std::move(work.folder);
    // A page that changes has its records kept beside the run until they are logged.
    if (outcome.changed && !m_dryRun && !m_logStopped && !work.log.isEmpty()) {
        if (!m_pendingLog) // logging was turned on during the run
            m_pendingLog = std::make_unique<PendingLog>(RunLog::path(), work.log.takenBytes());
        job.pendingLog = m_pendingLog.get();
        job.logRecords = work.log.allWritten();
        job.logged = work.log.takenBytes();
    }
    const WriteBackQueue::Ticket ticket = m_writes->submit(std::move(job));
    doneWith(work, ticket, true);
}

bool FindReplaceRun::prompt(const RunDocument &document, qsizetype hit, qsizetype length, RunLog::FileRecords *log)
{
    settleWrites();
    if (m_host.ending())
        return false;
    // The earlier files are logged now; this one's records follow as far as they claim no
    // replacement that is still to be written.
    if (log)
        writeLog(log->takeDecided(m_dryRun));
    m_host.showDocument(document, hit - 1, length);
    return m_host.askConfirmation();
}

// The records wait with the file until its write-back is known (settleDoneFiles).
void FindReplaceRun::logFileRecord(FileWork &work)
{
    if (logging())
        work.log.setFileRecord(work.path, m_host.findBoxText(), m_host.replaceBoxText(), !m_set);
}

void FindReplaceRun::logHit(FileWork &work, qsizetype position, RunLog::HitAction action,
                            const std::optional<QString> &replacement)
{
    if (!logging())
        return;
    // A set's hits follow the Find and Replace lines of their pair.
    if (m_set && work.loggedPair != m_pair) {
        work.log.addTexts(findText(), replaceText());
        work.loggedPair = m_pair;
    }
    work.log.addHit(position, action, replacement);
}

// A log that cannot be written is told once; the run then stops logging, rather than
// asking the user to dismiss a box for every record.
void FindReplaceRun::writeLog(const QByteArray &records)
{
    if (m_logStopped || records.isEmpty())
        return;
    const FileResult r = RunLog::append(records);
    if (r.ok())
        return;
    m_logStopped = true;
    m_logErrorToTell = errorNumberOf(r);
}

void FindReplaceRun::tellLogFailure()
{
    if (m_logErrorToTell == ErrorNumber::None || m_host.ending())
        return;
    // Cleared before the box opens, so the failure is told once even if the box lets further calls
    // in.
    const ErrorNumber error = std::exchange(m_logErrorToTell, ErrorNumber::None);
    m_host.tell({RunMessageKind::LogFailure, RunMessages::logStops(error)});
}
